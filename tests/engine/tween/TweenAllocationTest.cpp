#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"

namespace zb {
namespace {

TEST(TweenAllocationTest, SteadyStateStepsAllocateNothing) {
    World world;
    Scene& scene = world.CreateScene("Game");
    TweenManager tweens(world.time());
    std::vector<float> values(100);
    int updates = 0, callbacks = 0;
    for (int i = 0; i < 100; ++i) {
        GameObject& go = scene.CreateGameObject("T");
        tweens.Move(go, {1, 2, 3}, 0.5f + i * 0.01f).SetLoops(-1, LoopType::Yoyo).OnUpdate([&] {
            ++updates;
        });
        float* v = &values[i];
        tweens
            .Float(
                &go, [v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.3f)
            .SetLoops(-1);
        tweens.Sequence(&go)
            .Append(tweens.PunchScale(go, {0.2f, 0.2f, 0.2f}, 0.2f))
            .AppendCallback([&] { ++callbacks; })
            .Append(tweens.LocalRotate(go, Vec3{0, 90, 0}, 0.2f))
            .SetLoops(-1, LoopType::Restart);
    }
    Time& t = world.time();
    t.deltaTime = t.unscaledDeltaTime = 1.0f / 60;
    for (int i = 0; i < 10; ++i) tweens.Step();

    const long before = testing::AllocationCount();
    for (int i = 0; i < 600; ++i) tweens.Step();
    const long allocations = testing::AllocationCount() - before;

    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(tweens.liveCount(), 500u);
    EXPECT_GT(callbacks, 100 * 20);
    EXPECT_GT(updates, 100 * 600);
}

}  // namespace
}  // namespace zb
