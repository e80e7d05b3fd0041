/*
 * Steps a tween manager by hand, without a frame loop, and compares the allocation count before
 * and after to show that running tweens and chained completions allocate nothing. Each test first
 * takes ten steps so that storage has grown before counting begins. The time deltas are set once
 * on the world's clock and hold for each step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/memory/AllocationCounter.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"

namespace zb {
namespace {

TEST(TweenAllocationTest, SteadyStateStepsAllocateNothing) {
    World world;
    Scene& scene = world.CreateScene("Game");
    TweenManager tweens(world.time());
    // Sized once and never grown, because the tweens below keep pointers to its elements.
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

    const uint64_t before = AllocationCounter::count();
    for (int i = 0; i < 600; ++i) tweens.Step();
    const uint64_t allocations = AllocationCounter::count() - before;

    EXPECT_EQ(allocations, 0u);
    // Each of the 100 objects has five tweens: the move, the float, and a sequence with two
    // children. They loop forever, so none drops out.
    EXPECT_EQ(tweens.liveCount(), 500u);
    // A pass lasts 0.4 s, or 24 frames, so 610 steps give about 25 callbacks per object.
    EXPECT_GT(callbacks, 100 * 20);
    EXPECT_GT(updates, 100 * 600);
}

// A completion that starts the next leg of a flight (handles, refs and a pointer captured, about
// 60 bytes) is kept in the tween itself; an empty function object is no callback at all.
TEST(TweenAllocationTest, ChainedCompletionsWithSeveralCapturesAllocateNothing) {
    World world;
    Scene& scene = world.CreateScene("Game");
    TweenManager tweens(world.time());
    GameObject& go = scene.CreateGameObject("Icon");
    int landed = 0;
    struct Leg {
        TweenManager* tweens;
        Ref<GameObject> icon;
        TweenHandle previous;
        int* landed;
        int left;
        void operator()() const {
            // In a chained leg this is the very tween whose completion is running, so the captures
            // read below must outlive the kill.
            previous.Kill(false);
            if (!icon || left == 0) {
                ++*landed;
                return;
            }
            TweenHandle next = tweens->Move(*icon, Vec3{float(left), 0, 0}, 0.05f);
            next.OnComplete(Leg{tweens, icon, next, landed, left - 1});
        }
    };
    static_assert(sizeof(Leg) > 32, "bigger than std::function keeps inline");
    Time& t = world.time();
    t.deltaTime = t.unscaledDeltaTime = 1.0f / 60;
    tweens.Move(go, Vec3{1, 0, 0}, 0.05f).OnComplete(Leg{&tweens, &go, {}, &landed, 1});
    for (int i = 0; i < 10; ++i) tweens.Step();  // the first flight lands: slots and lists warm
    ASSERT_EQ(landed, 1);

    TweenHandle first = tweens.Move(go, Vec3{1, 0, 0}, 0.05f);
    // Counting from 20 down to 0 makes 21 flights of about three frames each, which fit into 120
    // steps and raise `landed` once, at the end.
    first.OnComplete(Leg{&tweens, &go, first, &landed, 20});
    tweens.DelayedCall(&go, 0.01f, std::function<void()>{});  // empty: nothing to call
    const uint64_t before = AllocationCounter::count();
    for (int i = 0; i < 120; ++i) tweens.Step();
    EXPECT_EQ(AllocationCounter::count() - before, 0u);
    EXPECT_EQ(landed, 2);
}

}  // namespace
}  // namespace zb
