/*
 * Updates single VirtualCameras by hand, without a brain, and checks how they follow a target, aim
 * at it and shake. A test sets offsets and damping, attaches a target Transform, then calls
 * UpdateState with a time step and reads the view's transform or its state. Damping is set to zero
 * where the exact goal is checked, so that one update reaches it. The last test runs NoiseChannel
 * alone, as a seeded source of smooth offsets.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/NoiseChannel.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/World.h"

namespace zb {
namespace {

class VirtualCameraTest : public ::testing::Test {
protected:
    VirtualCamera& View() { return scene.CreateGameObject("View").AddComponent<VirtualCamera>(); }
    Transform& Target(Vec3 at) {
        Transform& t = scene.CreateGameObject("Target").transform();
        t.localPosition = at;
        return t;
    }
    World world;
    Scene& scene = world.CreateScene("Game");
};

// In world axes the goal is (2, 0, 5) + (0, 3, -8) = (2, 3, -3). In target axes the -8 runs along
// the hero's facing, which is +X after the 90 degree turn, so the goal becomes (-6, 3, 5).
TEST_F(VirtualCameraTest, FollowKeepsTheOffsetInWorldOrTargetAxes) {
    Transform& hero = Target({2, 0, 5});
    hero.SetLocalEulerAngles({0, 90, 0});  // facing +X
    auto& v = View();
    v.followOffset = {0, 3, -8};
    v.positionDamping = {0, 0, 0};
    v.SetFollow(&hero);
    v.UpdateState(0.02f);
    EXPECT_EQ(v.transform().position(), (Vec3{2, 3, -3}));
    v.binding = FollowBinding::TargetLocal;
    v.UpdateState(0.02f);
    Vec3 p = v.transform().position();
    EXPECT_NEAR(p.x, 2 - 8, 1e-4f);  // behind a hero that faces +X
    EXPECT_NEAR(p.y, 3, 1e-4f);
    EXPECT_NEAR(p.z, 5, 1e-4f);
}

// Twenty-five steps of 0.02 s make up the 0.5 s damping time, after which 1% of the 10 units is
// left: 9.9. The position must rise strictly on each step and stay below 10.
TEST_F(VirtualCameraTest, DampedFollowClosesNinetyNinePercentInTheDampingTime) {
    Transform& hero = Target({0, 0, 0});
    auto& v = View();
    v.followOffset = {0, 0, 0};
    v.positionDamping = {0.5f, 0.5f, 0.5f};
    v.SetFollow(&hero);
    v.UpdateState(0.02f);  // the first update snaps
    EXPECT_EQ(v.transform().position(), Vec3::Zero());
    hero.localPosition = {10, 0, 0};
    float last = 0;
    for (int i = 0; i < 25; ++i) {  // 0.5 s
        v.UpdateState(0.02f);
        float x = v.transform().position().x;
        EXPECT_GT(x, last) << "approaches without overshoot";
        EXPECT_LT(x, 10.0f);
        last = x;
    }
    EXPECT_NEAR(last, 9.9f, 0.01f);
}

TEST_F(VirtualCameraTest, LookAtAimsAtTheTargetPlusOffset) {
    Transform& hero = Target({4, 0, 10});
    auto& v = View();
    v.rotationDamping = 0;
    v.lookAtOffset = {0, 1.5f, 0};
    v.SetLookAt(&hero);
    // No follow target is set, so the view keeps this position and only its rotation is driven.
    v.transform().localPosition = {0, 5, -5};
    v.UpdateState(0.02f);
    // From (0, 5, -5) to the raised target (4, 1.5, 10) the direction is (4, -3.5, 15), compared
    // by its dot product with forward, where 1 means perfectly aligned.
    Vec3 want = (Vec3{4, 1.5f, 10} - Vec3{0, 5, -5}).Normalized();
    EXPECT_GT(Vec3::Dot(v.transform().forward(), want), 0.99999f);
    EXPECT_GT(v.transform().up().y, 0.0f) << "stays upright";
}

TEST_F(VirtualCameraTest, ClearingTheTargetsLeavesTheViewWhereItIs) {
    Transform& hero = Target({0, 0, 0});
    auto& v = View();
    v.positionDamping = {0, 0, 0};
    v.SetFollow(&hero);
    v.SetLookAt(&hero);
    v.UpdateState(0.02f);
    CameraState before = v.state();
    v.SetFollow(nullptr);
    v.SetLookAt(nullptr);
    // The hero moves only after being detached, so a view that still tracked it would be caught by
    // the comparisons below.
    hero.localPosition = {50, 0, 0};
    v.UpdateState(0.02f);
    EXPECT_EQ(v.state().position, before.position);
    EXPECT_EQ(v.state().rotation, before.rotation);
    EXPECT_EQ(v.follow(), nullptr);
}

// The target must read as null as soon as Destroy is called, and still do so once the flush has
// freed the object; the view is therefore expected to check for a destroyed target before using
// it.
TEST_F(VirtualCameraTest, ADestroyedTargetReadsAsNone) {
    Transform& hero = Target({1, 0, 0});
    auto& v = View();
    v.SetFollow(&hero);
    scene.Destroy(hero.gameObject());
    EXPECT_EQ(v.follow(), nullptr);
    scene.FlushDestroyed();
    v.UpdateState(0.02f);  // must not touch the freed target
    EXPECT_EQ(v.follow(), nullptr);
}

TEST_F(VirtualCameraTest, NoiseGainScalesTheShakeAndZeroIsStill) {
    auto& v = View();
    NoiseProfile profile;
    profile.positionAmplitude = {0.2f, 0.2f, 0.0f};
    profile.rotationAmplitude = {1.0f, 2.0f, 0.5f};
    NoiseChannel& noise = v.AddNoise(profile, 1234);
    ASSERT_EQ(v.noise(), &noise);
    Vec3 rest = v.transform().position();
    // At zero gain the state must equal the rest position exactly on each frame, so the comparison
    // has no tolerance.
    noise.amplitudeGain = 0;
    for (int i = 0; i < 50; ++i) {
        v.UpdateState(0.02f);
        EXPECT_EQ(v.state().position, rest);
    }
    noise.amplitudeGain = 2;
    float peakYaw = 0, peakX = 0;
    for (int i = 0; i < 200; ++i) {
        v.UpdateState(0.02f);
        Vec3 r = noise.rotationOffset();
        Vec3 p = noise.positionOffset();
        // The bound is amplitude times gain: 2 * 2 = 4 for yaw and 0.2 * 2 = 0.4 for x, plus a
        // little for rounding. The z amplitude is 0, so that axis must stay at exactly 0.
        EXPECT_LE(std::fabs(r.y), 2.0f * 2.0f + 1e-4f);
        EXPECT_LE(std::fabs(p.x), 0.2f * 2.0f + 1e-4f);
        EXPECT_EQ(p.z, 0.0f);
        // Peaks are gathered over 200 frames, 4 s in all, because noise passes through zero and
        // one sample could be small.
        peakYaw = std::max(peakYaw, std::fabs(r.y));
        peakX = std::max(peakX, std::fabs(p.x));
    }
    EXPECT_GT(peakYaw, 1.0f) << "gain 2 reads as a strong shake";
    EXPECT_GT(peakX, 0.1f);
    EXPECT_GT(
        Vec3::Distance(v.state().position, rest) + Quat::Angle(v.state().rotation, v.transform().rotation()),
        0.0f);
}

// Equal seeds must agree on each frame, while different seeds need to differ just once in 100
// frames, since two curves may cross.
TEST(NoiseChannel, SeededSmoothAndInRange) {
    NoiseChannel a({}, 77), b({}, 77), c({}, 78);
    a.amplitudeGain = b.amplitudeGain = c.amplitudeGain = 1;
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        a.Advance(0.02f);
        b.Advance(0.02f);
        c.Advance(0.02f);
        EXPECT_EQ(a.rotationOffset(), b.rotationOffset());
        differs = differs || !(a.rotationOffset() == c.rotationOffset());
    }
    EXPECT_TRUE(differs) << "another seed gives another shake";
    float prev = NoiseChannel::Noise1D(0, 5);
    for (float x = 0.001f; x < 20; x += 0.001f) {
        float n = NoiseChannel::Noise1D(x, 5);
        ASSERT_GE(n, -1.0f);
        ASSERT_LE(n, 1.0f);
        // Samples 0.001 apart may differ by less than 0.02. The range runs through whole-number
        // positions up to nearly 20, so a break where two stretches of noise meet would fail here.
        ASSERT_LT(std::fabs(n - prev), 0.02f) << "jumps at " << x;
        prev = n;
    }
}

}  // namespace
}  // namespace zb
