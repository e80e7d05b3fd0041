/*
 * Checks how the frame loop turns frame lengths into clock time, fixed steps and ordered hook
 * calls. Counter tallies the callbacks it receives, and the parameterized test compares the
 * tallies with the time that passed. Time scale changes the scaled clock and the number of fixed
 * steps, while Update still runs once per frame.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/scene/World.h"
#include "engine/time/FrameLoop.h"
#include "tests/support/TestLabel.h"

namespace zb {
namespace {

struct Counter : Component {
    int fixed = 0, updates = 0;
    void FixedUpdate() override { ++fixed; }
    void Update() override { ++updates; }
};

struct AccumulatorCase {
    float timeScale;
    int frames;
    int expectedFixedSteps;
};
// Names the case in test names.
void PrintTo(const AccumulatorCase& c, std::ostream* os) {
    *os << test::Label("scale_", c.timeScale, "_frames_", c.frames);
}

class FixedStepTest : public ::testing::TestWithParam<AccumulatorCase> {};

// 60 frames of 1/60 s are one real second; fixed steps are 0.02 s of scaled time.
TEST_P(FixedStepTest, FixedStepsFollowScaledTime) {
    const auto& p = GetParam();
    World world;
    Scene& scene = world.CreateScene("Game");
    FrameLoop loop(world);
    auto& c = scene.CreateGameObject("C").AddComponent<Counter>();
    world.time().timeScale = p.timeScale;
    loop.Run(p.frames, 1.0f / 60);
    // Adding up 1/60 in floating point can land just short of a step boundary, so one step either
    // way is accepted.
    EXPECT_NEAR(c.fixed, p.expectedFixedSteps, 1);
    EXPECT_EQ(c.updates, p.frames);
    EXPECT_NEAR(world.time().unscaledTime, p.frames / 60.0, 1e-4);
    EXPECT_NEAR(world.time().time, p.frames / 60.0 * p.timeScale, 1e-4);
}

// The 600-frame row keeps the tolerance of one step over 500, so an error that grew with time
// would fail there.
INSTANTIATE_TEST_SUITE_P(TimeScales, FixedStepTest,
                         ::testing::Values(AccumulatorCase{1.0f, 60, 50}, AccumulatorCase{0.3f, 60, 15},
                                           AccumulatorCase{0.0f, 60, 0}, AccumulatorCase{1.0f, 600, 500}));

TEST(FrameLoopTest, HooksRunInFrameOrder) {
    World world;
    FrameLoop loop(world);
    std::vector<std::string> order;
    // The hooks are added out of frame order on purpose: the result must follow the phase and not
    // the order of the calls.
    loop.AddHook(FrameLoop::Phase::EndOfFrame, [&] { order.push_back("end"); });
    loop.AddHook(FrameLoop::Phase::Render, [&] { order.push_back("render"); });
    loop.AddHook(FrameLoop::Phase::Tweens, [&] { order.push_back("tweens"); });
    loop.AddHook(FrameLoop::Phase::Physics, [&] { order.push_back("physics"); });
    loop.AddHook(FrameLoop::Phase::Input, [&] { order.push_back("input"); });
    loop.AddHook(FrameLoop::Phase::Camera, [&] { order.push_back("camera"); });
    loop.Step(0.02f);
    EXPECT_EQ(order, (std::vector<std::string>{"input", "physics", "tweens", "camera", "render", "end"}));
}

// A 5 s hitch counts as the longest frame allowed (1/3 s): the clock moves by that, and physics
// takes that frame's 16 steps of 0.02 s, not 250.
TEST(FrameLoopTest, LongFrameIsClampedSoPhysicsDoesNotSpiral) {
    World world;
    FrameLoop loop(world);
    const float longest = world.time().maximumDeltaTime;
    loop.Step(5.0f);
    EXPECT_FLOAT_EQ(world.time().deltaTime, longest);
    EXPECT_FLOAT_EQ(static_cast<float>(world.time().time), longest);
    // 1/3 s holds 16.67 steps of 0.02 s, and only the whole ones run.
    EXPECT_EQ(loop.lastFixedSteps(), 16);
}

}  // namespace
}  // namespace zb
