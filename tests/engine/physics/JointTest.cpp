/*
 * Checks that ConfigurableJoint holds pivots, copies target rotations, stops at its angular limits
 * and stays stable with stiff drives. The fixture switches gravity off, so that motion comes from
 * the joints or from torques a test adds, and tests that need weight switch it on again. Body
 * makes a jointless box. Each test adds a joint, connects it to another body or leaves it tied to
 * the world, simulates, and measures position or rotation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/testing/PhysicsScene.h"
#include "tests/support/TestLabel.h"

namespace zb {
namespace {

constexpr JointSettings kBall{};  // linear locked, angular free
// With the linear axes free nothing holds the pivot, so a drive that also pushed the body would
// show up as a change of position.
constexpr JointSettings kDriveOnly{.xMotion = JointMotion::Free,
                                   .yMotion = JointMotion::Free,
                                   .zMotion = JointMotion::Free,
                                   .drive = {.spring = 300.0f, .damper = 30.0f}};

struct JointTest : ::testing::Test {
    // Declared before the scene reference, which is read from it.
    PhysicsScene ps{PhysicsSettings{.gravity = {0, 0, 0}}};
    Scene& scene = ps.scene();

    // Passing settings replaces the whole default, including sleepingAllowed = false, so a caller
    // that needs both must repeat it as the stiff drive test does. Sleep is off by default because
    // a body at rest must still respond to a new target or a removed joint.
    GameObject& Body(const std::string& name, const Vec3& pos, Transform* parent = nullptr,
                     RigidbodySettings s = {.sleepingAllowed = false}) {
        GameObject& go = scene.CreateGameObject(name, parent);
        // Sets the world position, and does so after parenting, so pos means the same with or
        // without a parent.
        go.transform().SetPosition(pos);
        go.AddComponent<Rigidbody>(s);
        go.AddComponent<BoxCollider>(Vec3{0.4f, 0.2f, 0.2f});
        return go;
    }
};

TEST_F(JointTest, BallJointKeepsAPendulumOnItsLength) {
    ps.physics().SetGravity({0, -9.81f, 0});
    GameObject& bob = Body("Bob", {1, 5, 0});
    // The anchor is in the body's own space: 1 m to the left of a bob at x = 1 puts the pivot at
    // {0, 5, 0}. With no connected body, that point is fixed in the world.
    bob.AddComponent<ConfigurableJoint>(JointSettings{.anchor = {-1, 0, 0}});
    float lowest = 5, drift = 0;
    for (int f = 0; f < 120; ++f) {
        ps.Frame();
        // Follows the anchor point rather than the bob's centre and keeps the largest error, so a
        // stretch in the middle of the swing counts even if it recovers.
        drift = std::max(drift, Vec3::Distance(bob.transform().TransformPoint({-1, 0, 0}), {0, 5, 0}));
        lowest = std::min(lowest, bob.transform().position().y);
    }
    EXPECT_LT(drift, 0.03f);
    // On an arm of 1 m the lowest possible height is 4, so the bob must get almost to the bottom
    // to pass.
    EXPECT_LT(lowest, 4.1f) << "it swung down";
}

TEST_F(JointTest, DestroyedJointFreesTheLimbAtTheNextStep) {
    ps.physics().SetGravity({0, -9.81f, 0});
    GameObject& bob = Body("Bob", {0, 4, 0});
    // The pivot is straight above the bob, which therefore hangs still, and any drop must come
    // from losing the joint.
    auto& joint = bob.AddComponent<ConfigurableJoint>(JointSettings{.anchor = {0, 1, 0}});
    ps.Simulate(0.5f);
    EXPECT_NEAR(bob.transform().position().y, 4.0f, 0.02f);
    EXPECT_EQ(ps.physics().stats().joints, 1);
    scene.Destroy(joint);
    ps.physics().Step(0.02f);  // still this frame: the joint reads destroyed already
    EXPECT_EQ(ps.physics().stats().joints, 0);
    ps.Simulate(1.0f);
    // One second of free fall is about 4.9 m, enough to take the bob from 4 to below zero.
    EXPECT_LT(bob.transform().position().y, 0.0f);
}

TEST_F(JointTest, DestroyingTheConnectedBodyFreesTheLimbInsteadOfPinningIt) {
    ps.physics().SetGravity({0, -9.81f, 0});
    GameObject& upper = Body("Upper", {0, 4, 0}, nullptr, {.isKinematic = true});
    GameObject& lower = Body("Lower", {0.5f, 4, 0});
    // The bodies are 0.5 m apart, so this anchor lies halfway between them at x = 0.25. The lower
    // body can hang at most 0.25 m below it, at about 3.75, well above the 3.4 checked next.
    auto& joint = lower.AddComponent<ConfigurableJoint>(JointSettings{.anchor = {-0.25f, 0, 0}});
    joint.SetConnectedBody(upper.GetComponent<Rigidbody>());
    ps.Simulate(0.5f);
    EXPECT_GT(lower.transform().position().y, 3.4f) << "hangs from the upper body";
    scene.Destroy(upper);
    ps.Simulate(1.0f);
    // A joint that never had a connected body is tied to the world, as in the pendulum test. One
    // that has lost its body also reads null but must let go instead, so the joint count and the
    // fall are checked too.
    EXPECT_EQ(joint.connectedBody(), nullptr);
    EXPECT_EQ(ps.physics().stats().joints, 0);
    EXPECT_LT(lower.transform().position().y, 1.0f) << "falls free";
}

TEST_F(JointTest, WorldDriveTurnsTheBodyToFaceTheNegatedTargetYaw) {
    GameObject& hip = Body("Hip", {0, 1, 0});
    auto& joint = hip.AddComponent<ConfigurableJoint>(kDriveOnly);
    // The joint is kept from one yaw to the next, so each target must still be measured from the
    // rotation at set-up and not from where the last turn ended.
    for (float yaw : {90.0f, -45.0f, 170.0f}) {
        // The target is the inverse of the wanted rotation: a target yaw of -90 turns the body to
        // +90.
        joint.SetTargetRotation(Quat::Euler(0, -yaw, 0));
        ps.Simulate(2.0f);
        Vec3 expected = Quat::Euler(0, yaw, 0) * Vec3::Forward();
        EXPECT_LT(Vec3::Angle(hip.transform().forward(), expected), 3.0f) << "yaw " << yaw;
        EXPECT_NEAR(hip.transform().position().y, 1.0f, 1e-3f) << "a drive turns, it does not move";
    }
}

struct CopyCase {
    Vec3 start;     // the limb's local rotation at set-up (Euler degrees)
    Vec3 animated;  // the local rotation to copy
};
// Names the case in test names.
void PrintTo(const CopyCase& c, std::ostream* os) {
    *os << test::Label(c.start.x, "_", c.start.y, "_", c.start.z, "_to_", c.animated.x, "_", c.animated.y,
                       "_", c.animated.z);
}
// Reuses the joint fixture's scene and helpers and runs once for each pose pair listed below.
class DriveCopyTest : public JointTest, public ::testing::WithParamInterface<CopyCase> {};

// The zero-gravity pose test: with target = inverse(animated) * start the limb's local rotation
// becomes the animated one, whatever the axis.
TEST_P(DriveCopyTest, TargetFromAnimatedLocalRotationIsCopied) {
    GameObject& parent = Body("Parent", {0, 2, 0}, nullptr, {.isKinematic = true});
    // The parent is tilted so that its axes differ from the world's. A drive that mixed up local
    // and world rotation would then miss the pose.
    parent.transform().localRotation = Quat::Euler(10, 30, 0);
    GameObject& limb = Body("Limb", {0, 0, 0}, &parent.transform());
    // Replaces the world position given to Body with an offset along the parent's own turned axis.
    limb.transform().localPosition = {0.5f, 0, 0};
    const Quat start = Quat::Euler(GetParam().start);
    // Must be set before the joint is added, since the target below is worked out relative to this
    // starting rotation.
    limb.transform().localRotation = start;
    auto& joint = limb.AddComponent<ConfigurableJoint>(
        JointSettings{.anchor = {-0.25f, 0, 0}, .drive = {.spring = 200.0f, .damper = 10.0f}});
    joint.SetConnectedBody(parent.GetComponent<Rigidbody>());
    const Quat animated = Quat::Euler(GetParam().animated);
    // With no start rotation and an animated pose of -80 about Z, the target is +80 about Z, and
    // the limb has to end at -80.
    joint.SetTargetRotation(Quat::Inverse(animated) * start);
    ps.Simulate(2.0f);
    EXPECT_LT(Quat::Angle(limb.transform().localRotation, animated), 2.0f);
}

// Covers the single axes, mixed axes, starts that are not identity and a return to identity. The
// 179 degree case sits just short of a half turn, where the two ways round are almost equally
// long.
INSTANTIATE_TEST_SUITE_P(Poses, DriveCopyTest,
                         ::testing::Values(CopyCase{{0, 0, 0}, {0, 0, -80}}, CopyCase{{0, 0, 0}, {-60, 0, 0}},
                                           CopyCase{{0, 0, 0}, {0, 90, 0}}, CopyCase{{0, 0, 0}, {30, 45, 0}},
                                           CopyCase{{0, 0, 30}, {70, 0, 20}},
                                           CopyCase{{20, -40, 0}, {0, 0, 0}},
                                           CopyCase{{0, 0, 0}, {0, 0, 179}}));

TEST_F(JointTest, AngularLimitStopsTheTwist) {
    GameObject& limb = Body("Limb", {0, 1, 0});
    limb.AddComponent<ConfigurableJoint>(JointSettings{.angularXMotion = JointMotion::Limited,
                                                       .angularYMotion = JointMotion::Locked,
                                                       .angularZMotion = JointMotion::Locked,
                                                       .lowAngularXLimit = -30.0f,
                                                       .highAngularXLimit = 30.0f});
    // The second pass begins at the stop reached by the first, so the limb must leave one end and
    // cross the full 60 degrees to the other.
    for (float sign : {1.0f, -1.0f}) {
        for (int f = 0; f < 60; ++f) {
            // Added anew on each frame, so the limb is still being pushed against the stop when
            // its angle is measured.
            limb.GetComponent<Rigidbody>()->AddTorque({sign * 2.0f, 0, 0});
            ps.Frame();
        }
        Quat q = limb.transform().rotation();
        // This angle has no sign, so 30 is the right value at both ends.
        float twist = Vec3::Angle(q * Vec3::Up(), Vec3::Up());
        EXPECT_NEAR(twist, 30.0f, 3.0f);
        EXPECT_LT(Vec3::Angle(q * Vec3::Right(), Vec3::Right()), 2.0f) << "other axes locked";
    }
}

// Every axis limited and the pivot locked: between the ends the limit joint is switched off,
// so the stop comes from switching it back on in time.
TEST_F(JointTest, LimitsOnlyJointStillStopsTheTwistAtItsEnds) {
    GameObject& limb = Body("Limb", {0, 1, 0});
    limb.AddComponent<ConfigurableJoint>(JointSettings{.angularXMotion = JointMotion::Limited,
                                                       .angularYMotion = JointMotion::Limited,
                                                       .angularZMotion = JointMotion::Limited,
                                                       .lowAngularXLimit = -30.0f,
                                                       .highAngularXLimit = 30.0f,
                                                       .angularYLimit = 20.0f,
                                                       .angularZLimit = 20.0f});
    for (float sign : {1.0f, -1.0f}) {
        for (int f = 0; f < 60; ++f) {
            limb.GetComponent<Rigidbody>()->AddTorque({sign * 2.0f, 0, 0});
            ps.Frame();
        }
        EXPECT_NEAR(Vec3::Angle(limb.transform().up(), Vec3::Up()), 30.0f, 3.0f);
        // The torque only turns the limb, so any shift in position would mean that the pivot
        // slipped while the limits were switched on and off.
        EXPECT_LT(Vec3::Distance(limb.transform().position(), {0, 1, 0}), 0.02f) << "the pivot holds";
    }
}

struct StiffCase {
    float spring;
    float maxForce;
};
// Names the case in test names.
void PrintTo(const StiffCase& c, std::ostream* os) {
    *os << test::Label("spring_", c.spring, "_max_", c.maxForce);
}
// Runs the same test for each pair of spring and force cap listed below.
class StiffDriveTest : public JointTest, public ::testing::WithParamInterface<StiffCase> {};

// Explicit springs this stiff on a 0.3 kg body would explode at 50 Hz.
TEST_P(StiffDriveTest, StaysStableAndReachesTheTarget) {
    GameObject& hand = Body("Hand", {0, 1, 0}, nullptr, {.mass = 0.3f, .sleepingAllowed = false});
    auto& joint =
        hand.AddComponent<ConfigurableJoint>(JointSettings{.drive = {.spring = GetParam().spring,
                                                                     .damper = GetParam().spring * 0.05f,
                                                                     .maximumForce = GetParam().maxForce}});
    float maxSpin = 0;
    for (int i = 0; i < 6; ++i) {
        // Even rounds aim at -80 and odd ones at +80, so after the first round each change asks
        // for a 160 degree swing. Round 5 is the last and leaves +80 as the target.
        joint.SetTargetRotation(Quat::Euler(i % 2 ? 80.0f : -80.0f, 0, 0));
        for (int f = 0; f < 30; ++f) {
            ps.Frame();
            // The peak is sampled on every frame because a short burst of spin would be gone by
            // the time the hand has settled.
            maxSpin = std::max(maxSpin, hand.GetComponent<Rigidbody>()->angularVelocity().Length());
        }
    }
    // Holds the last target longer than the 30 frames of a round, so the final angle is measured
    // at rest.
    ps.Simulate(1.0f);
    EXPECT_TRUE(std::isfinite(maxSpin));
    EXPECT_LT(maxSpin, 60.0f);
    // The last target was +80 about X, so the body faces −80.
    EXPECT_LT(Quat::Angle(hand.transform().rotation(), Quat::Euler(-80, 0, 0)), 2.0f);
    EXPECT_NEAR(hand.transform().position().y, 1.0f, 0.01f);
}

// The first two cases have no force cap and test the stiffness alone. The stiffest spring comes
// with a cap of 50, so there the limit and the spring work together.
INSTANTIATE_TEST_SUITE_P(Springs, StiffDriveTest,
                         ::testing::Values(StiffCase{1e3f, PhysicsWorld::kInfinity},
                                           StiffCase{1e5f, PhysicsWorld::kInfinity}, StiffCase{1e6f, 50.0f}));

TEST_F(JointTest, MaximumForceLimitsHowFastTheDriveTurns) {
    GameObject& weak = Body("Weak", {0, 1, 0});
    // Placed 3 m away so that the two boxes, each 0.4 m wide, cannot touch while they turn.
    GameObject& strong = Body("Strong", {3, 1, 0});
    // Spring and damper match those of the strong joint, so the force cap is the only difference
    // between the two.
    auto& wj = weak.AddComponent<ConfigurableJoint>(
        JointSettings{.drive = {.spring = 500.0f, .damper = 20.0f, .maximumForce = 0.02f}});
    auto& sj =
        strong.AddComponent<ConfigurableJoint>(JointSettings{.drive = {.spring = 500.0f, .damper = 20.0f}});
    wj.SetTargetRotation(Quat::Euler(0, 90, 0));
    sj.SetTargetRotation(Quat::Euler(0, 90, 0));
    // The run is kept short because the test is about speed: the strong body has to be within 5
    // degrees of its goal while the weak one still has more than half of its 90 degrees to go.
    ps.Simulate(0.3f);
    EXPECT_LT(Quat::Angle(strong.transform().rotation(), Quat::Euler(0, -90, 0)), 5.0f);
    EXPECT_GT(Quat::Angle(weak.transform().rotation(), Quat::Euler(0, -90, 0)), 45.0f);
}

}  // namespace
}  // namespace zb
