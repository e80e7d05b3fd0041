/*
 * Tests Rigidbody through whole simulations in a PhysicsScene: forces, freezing, kinematic motion,
 * sleeping, removal, compound shapes and repeatability. A recurring theme is the two-way link
 * between Transform and body: physics writes poses to the Transform, while game code may move the
 * Transform and expect the body to follow. Simulate() runs for a given time, Step() makes one
 * physics step and Frame() one game frame, and tests choose between them by how exactly they must
 * count steps. Expected values mostly follow from a step of 0.02 s and gravity of 9.81.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/testing/PhysicsScene.h"
#include "tests/support/TestLabel.h"

namespace zb {
namespace {

struct RigidbodyTest : ::testing::Test {
    PhysicsScene ps;
    // Refers into ps, so it must stay declared after it.
    Scene& scene = ps.scene();
};

TEST_F(RigidbodyTest, FallsUnderGravityAndWritesItsPoseToTheTransform) {
    GameObject& ball = ps.CreateSphere("Ball", {0, 20, 0}, 0.5f);
    ps.Simulate(1.0f);
    // 50 steps of semi-implicit Euler: a little further than the exact 4.905 m.
    float fallen = 20.0f - ball.transform().position().y;
    // The steps add up to 9.81 * 0.02 * 0.02 * (1 + 2 + ... + 50) = 5.003, about 0.1 beyond the
    // exact fall and within the tolerance.
    EXPECT_NEAR(fallen, 4.905f, 0.15f);
    EXPECT_NEAR(ball.GetComponent<Rigidbody>()->velocity().y, -9.81f, 0.05f);
    EXPECT_LT(Vec3::Distance(ball.transform().position(), ball.GetComponent<Rigidbody>()->position()), 1e-4f);
}

TEST_F(RigidbodyTest, ComesToRestOnTheFloor) {
    ps.CreateFloor(0.0f);
    GameObject& box = ps.CreateBox("Box", {0, 3, 0}, {1, 1, 1});
    ps.Simulate(3.0f);
    // Half the box's height; the tolerance leaves room for slight contact penetration.
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.03f);
    EXPECT_LT(box.GetComponent<Rigidbody>()->velocity().Length(), 0.05f);
}

struct ForceCase {
    ForceMode mode;
    float expectedDeltaV;  // after one step, mass 2, vector 10 along x
};
// PrintTo indexes this with the enum's value, so the order must match ForceMode and a new mode
// needs an entry here.
constexpr const char* kForceModeNames[] = {"Force", "Acceleration", "Impulse", "VelocityChange"};
// Names the case in test names.
void PrintTo(const ForceCase& c, std::ostream* os) {
    *os << std::string(kForceModeNames[static_cast<int>(c.mode)]);
}
class ForceModeTest : public ::testing::TestWithParam<ForceCase> {};

TEST_P(ForceModeTest, ChangesVelocityAsItsModeSays) {
    PhysicsScene ps;
    GameObject& go = ps.CreateSphere("Ball", {0, 0, 0}, 0.5f, {.mass = 2.0f, .useGravity = false});
    ps.physics().Step(0.02f);  // builds the body
    auto& rb = *go.GetComponent<Rigidbody>();
    rb.AddForce({10, 0, 0}, GetParam().mode);
    ps.physics().Step(0.02f);
    EXPECT_NEAR(rb.velocity().x, GetParam().expectedDeltaV, 1e-3f);
    EXPECT_NEAR(rb.velocity().y, 0.0f, 1e-5f);
    // Continuous forces are used up by the step that applied them.
    ps.physics().Step(0.02f);
    EXPECT_NEAR(rb.velocity().x, GetParam().expectedDeltaV, 1e-3f);
}

// With vector 10, mass 2 and a 0.02 s step: Force gives 10 / 2 * 0.02 = 0.1, Acceleration ignores
// mass for 10 * 0.02 = 0.2, Impulse ignores time for 10 / 2 = 5, and VelocityChange ignores both
// for 10.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Force, 0.1f},
                                           ForceCase{ForceMode::Acceleration, 0.2f},
                                           ForceCase{ForceMode::Impulse, 5.0f},
                                           ForceCase{ForceMode::VelocityChange, 10.0f}));

TEST_F(RigidbodyTest, ImpulseGivenTheFrameItIsEnabledIsNotLost) {
    GameObject& go = scene.CreateGameObject("Coin");
    // Inactive while the components are added, so activation and the push below happen together,
    // before any step has run.
    go.SetActive(false);
    go.AddComponent<Rigidbody>(RigidbodySettings{.mass = 0.5f, .useGravity = false});
    go.AddComponent<SphereCollider>(0.1f);
    go.SetActive(true);
    go.GetComponent<Rigidbody>()->AddForce({0, 0, 2}, ForceMode::Impulse);
    ps.physics().Step(0.02f);
    // An impulse of 2 on a mass of 0.5 changes the speed by 4.
    EXPECT_NEAR(go.GetComponent<Rigidbody>()->velocity().z, 4.0f, 1e-3f);
}

TEST_F(RigidbodyTest, FrozenHeightStaysWhileTheBodyIsPushedSideways) {
    GameObject& go = ps.CreateBox("Hip", {0, 2, 0}, {0.3f, 0.3f, 0.3f});
    auto& rb = *go.GetComponent<Rigidbody>();
    rb.SetConstraints(RigidbodyConstraints::FreezePositionY);
    ps.physics().Step(0.02f);
    for (int i = 0; i < 50; ++i) {
        // Applied again before each step, because a continuous force lasts for one step only.
        rb.AddForce({5, 0, 0}, ForceMode::Force);
        ps.physics().Step(0.02f);
    }
    EXPECT_NEAR(go.transform().position().y, 2.0f, 1e-4f);
    EXPECT_GT(go.transform().position().x, 1.0f);
    rb.SetConstraints(RigidbodyConstraints::None);
    ps.Simulate(0.5f);
    // Free fall for 0.5 s covers about 1.25 m, so the box ends near 0.75. This shows that lifting
    // the constraint gives gravity back its effect.
    EXPECT_LT(go.transform().position().y, 1.0f);
}

TEST_F(RigidbodyTest, FreezingAFallingBodyStopsItAtOnce) {
    GameObject& go = ps.CreateBox("Hip", {0, 5, 0}, {0.3f, 0.3f, 0.3f});
    auto& rb = *go.GetComponent<Rigidbody>();
    ps.Simulate(0.5f);
    // Makes sure the body is really falling, or the freeze below would prove nothing.
    ASSERT_LT(rb.velocity().y, -2.0f);
    rb.SetConstraints(RigidbodyConstraints::FreezePositionY);
    float y = go.transform().position().y;
    ps.Simulate(0.5f);
    // Freezing must also remove the speed already gained: at about 4.9 m/s, the body would
    // otherwise drop some 0.1 m in the first step alone.
    EXPECT_NEAR(go.transform().position().y, y, 1e-3f);
    EXPECT_NEAR(rb.velocity().y, 0.0f, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndPushesWhatItMeets) {
    ps.CreateFloor(0.0f);
    GameObject& pusher = ps.CreateBox("Pusher", {-2, 0.5f, 0}, {1, 1, 1}, {.isKinematic = true});
    GameObject& crate = ps.CreateBox("Crate", {0, 0.5f, 0}, {1, 1, 1}, {.mass = 1.0f});
    ps.Simulate(0.5f);
    for (int f = 0; f < 90; ++f) {  // 1.5 s at 2 m/s
        // 90 frames of 2/60 m make 3 m, taking the box from x = -2 to 1. Moving it a little each
        // frame gives it a speed with which to push.
        pusher.transform().localPosition.x += 2.0f / 60.0f;
        ps.Frame();
    }
    EXPECT_NEAR(pusher.transform().position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(pusher.GetComponent<Rigidbody>()->position().x, 1.0f, 1e-3f);
    // The pusher's front face ends at 1 + 0.5 = 1.5, so a crate touching it is centred near 2.0;
    // 1.7 leaves slack for penetration.
    EXPECT_GT(crate.transform().position().x, 1.7f) << "the crate is pushed ahead of the kinematic box";
}

TEST_F(RigidbodyTest, MovePositionCarriesAKinematicBodyAndWhatRidesOnIt) {
    GameObject& lift = ps.CreateBox("Lift", {0, 0.25f, 0}, {3, 0.5f, 3}, {.isKinematic = true});
    GameObject& crate = ps.CreateBox("Crate", {0, 1.0f, 0}, {0.5f, 0.5f, 0.5f});
    ps.Simulate(0.5f);
    auto& rb = *lift.GetComponent<Rigidbody>();
    for (int step = 1; step <= 50; ++step) {  // 1 m up over one second
        // Each target is 0.02 m above the last, which at 0.02 s a step is a steady 1 m/s.
        rb.MovePosition({0, 0.25f + step * 0.02f, 0});
        ps.physics().Step(0.02f);
    }
    EXPECT_NEAR(lift.transform().position().y, 1.25f, 1e-4f);
    // The lift's top ends at 1.25 + 0.25 = 1.5, and the crate's centre is 0.25 above that.
    EXPECT_NEAR(crate.transform().position().y, 1.75f, 0.05f) << "lifted, not left behind or flung";
}

TEST_F(RigidbodyTest, TransformMovesCarryChildBodiesButPhysicsMovesDoNot) {
    // Without gravity, the leg can move only because of the moves made below.
    ps.physics().SetGravity({0, 0, 0});
    GameObject& hip = ps.CreateBox("Hip", {0, 2, 0}, {0.3f, 0.3f, 0.3f}, {.isKinematic = true});
    GameObject& leg = scene.CreateGameObject("Leg", &hip.transform());
    leg.transform().localPosition = {0, -0.6f, 0};
    leg.AddComponent<Rigidbody>();
    leg.AddComponent<BoxCollider>(Vec3{0.2f, 0.6f, 0.2f});
    ps.physics().Step(0.02f);

    hip.transform().localPosition = {3, 2, 0};  // game code moves the Transform: all of it goes
    ps.physics().Step(0.02f);
    EXPECT_NEAR(leg.transform().position().x, 3.0f, 1e-3f);

    // The leg is a child in the scene but a body of its own, so it must keep its world position
    // when physics moves the hip; its local position has to change to make up for that.
    hip.GetComponent<Rigidbody>()->MovePosition({4, 2, 0});  // a physics move: the leg stays put
    ps.physics().Step(0.02f);
    EXPECT_NEAR(hip.transform().position().x, 4.0f, 1e-4f);
    EXPECT_NEAR(leg.transform().position().x, 3.0f, 1e-3f);
}

// Between steps the sync skips limbs whose Transform still holds what physics wrote; each way
// game code can move a dynamic limb or its dynamic parent must still reach the bodies.
TEST_F(RigidbodyTest, GameMovesOfADynamicLimbOrItsParentReachTheBodies) {
    ps.physics().SetGravity({0, 0, 0});
    GameObject& hip = ps.CreateBox("Hip", {0, 2, 0}, {0.3f, 0.3f, 0.3f}, {.sleepingAllowed = false});
    GameObject& leg = scene.CreateGameObject("Leg", &hip.transform());
    leg.transform().localPosition = {0, -0.6f, 0};
    leg.AddComponent<Rigidbody>(RigidbodySettings{.sleepingAllowed = false});
    leg.AddComponent<BoxCollider>(Vec3{0.2f, 0.6f, 0.2f});
    // Steps before the first move, so that the Transforms already hold poses written by physics
    // and the sync has something to skip.
    ps.physics().Step(0.02f);
    ps.physics().Step(0.02f);
    // Makes one step, then checks both the Transform and the body: a move that reached only one of
    // them would otherwise go unnoticed.
    auto legAt = [&](const Vec3& expected, const char* what) {
        ps.physics().Step(0.02f);
        EXPECT_LT(Vec3::Distance(leg.transform().position(), expected), 1e-3f) << what;
        EXPECT_LT(Vec3::Distance(leg.GetComponent<Rigidbody>()->position(), expected), 1e-3f) << what;
    };
    // The hip is at (0, 2, 0), so the leg's world position becomes (1, 2 - 0.6, 0).
    leg.transform().localPosition = {1, -0.6f, 0};
    legAt({1, 1.4f, 0}, "the limb's own Transform moved");
    // The leg keeps its local offset of (1, -0.6, 0), so unlike with MovePosition it is carried
    // along to x = 2 + 1 = 3.
    hip.GetComponent<Rigidbody>()->SetPosition({2, 2, 0});
    legAt({3, 1.4f, 0}, "the parent body teleported");
    hip.transform().localPosition = {2, 3, 0};
    legAt({3, 2.4f, 0}, "the parent's Transform moved");
    // Nothing moved this time, so the last move must not be applied twice or undone by a stale
    // pose.
    legAt({3, 2.4f, 0}, "then left alone");
}

TEST_F(RigidbodyTest, SwitchingKinematicOnAndOffKeepsThePose) {
    GameObject& go = ps.CreateSphere("Hip", {0, 3, 0}, 0.3f);
    ps.Simulate(0.3f);
    auto& rb = *go.GetComponent<Rigidbody>();
    rb.SetKinematic(true);
    Vec3 held = go.transform().position();
    ps.Simulate(0.5f);
    EXPECT_LT(Vec3::Distance(go.transform().position(), held), 1e-4f);
    // Compared exactly: a held body reports zero speed, not merely a small one.
    EXPECT_EQ(rb.velocity().Length(), 0.0f);
    go.transform().localPosition = {1, 4, 0};  // a kinematic body follows its Transform
    ps.Simulate(0.1f);
    EXPECT_LT(Vec3::Distance(rb.position(), {1, 4, 0}), 1e-4f);
    rb.SetKinematic(false);
    ps.physics().Step(0.02f);
    EXPECT_NEAR(go.transform().position().y, 4.0f, 0.01f) << "starts falling from where it was held, at rest";
    // One step of gravity gives about -0.2. Speed left from the fall before the switch would be
    // near -2.9, far outside the tolerance.
    EXPECT_NEAR(rb.velocity().y, -9.81f * 0.02f, 0.02f);
}

TEST_F(RigidbodyTest, MovingTheTransformOfADynamicBodyTeleportsIt) {
    GameObject& go = ps.CreateSphere("Ball", {0, 10, 0}, 0.5f);
    ps.Simulate(0.5f);
    Vec3 v = go.GetComponent<Rigidbody>()->velocity();
    go.transform().localPosition = {5, 30, 5};
    ps.physics().Step(0.02f);
    EXPECT_NEAR(go.transform().position().x, 5.0f, 1e-3f);
    // The tolerance covers the step made after the teleport: at about 5 m/s the ball falls some
    // 0.1 m in it.
    EXPECT_NEAR(go.transform().position().y, 30.0f, 0.2f);
    EXPECT_NEAR(go.GetComponent<Rigidbody>()->velocity().y, v.y - 9.81f * 0.02f, 0.05f)
        << "keeps its velocity";
}

TEST_F(RigidbodyTest, SetPositionOnAKinematicBodyJumpsWithoutPushing) {
    ps.CreateFloor(0.0f);
    GameObject& mover = ps.CreateBox("Mover", {-3, 0.5f, 0}, {1, 1, 1}, {.isKinematic = true});
    GameObject& crate = ps.CreateBox("Crate", {0, 0.5f, 0}, {1, 1, 1});
    ps.Simulate(0.5f);
    // The target leaves a gap of 1.5 m above the crate. Taken as motion, 3 m sideways in one 0.02
    // s step would be 150 m/s, so a jump turned into velocity could knock the crate away.
    mover.GetComponent<Rigidbody>()->SetPosition({0, 3.0f, 0});  // right above the crate
    ps.Simulate(0.5f);
    EXPECT_NEAR(crate.transform().position().x, 0.0f, 0.05f);
    EXPECT_NEAR(mover.transform().position().y, 3.0f, 1e-4f);
}

TEST_F(RigidbodyTest, BodiesThatMaySleepSleepAndCharactersDoNot) {
    ps.CreateFloor(0.0f);
    GameObject& coin = ps.CreateBox("Coin", {0, 0.5f, 0}, {0.3f, 0.1f, 0.3f});
    GameObject& limb = ps.CreateBox("Limb", {2, 0.5f, 0}, {0.3f, 0.3f, 0.3f}, {.sleepingAllowed = false});
    // Long enough for the coin to land, settle and stay still until it may sleep. The limb rests
    // just as quietly, so only its setting keeps it awake.
    ps.Simulate(4.0f);
    EXPECT_TRUE(coin.GetComponent<Rigidbody>()->IsSleeping());
    EXPECT_FALSE(limb.GetComponent<Rigidbody>()->IsSleeping());
    coin.GetComponent<Rigidbody>()->AddForce({0, 2, 0}, ForceMode::Impulse);
    // Asked before any step, so AddForce itself must wake the body.
    EXPECT_FALSE(coin.GetComponent<Rigidbody>()->IsSleeping()) << "a push wakes it";
}

TEST_F(RigidbodyTest, DisablingRemovesTheBodyAndEnablingBringsItBack) {
    GameObject& go = ps.CreateSphere("Ball", {0, 10, 0}, 0.5f);
    ps.Simulate(0.2f);
    EXPECT_EQ(ps.physics().stats().bodies, 1);
    go.SetActive(false);
    // Taken after deactivation; half a second later the height must not have changed.
    float y = go.transform().position().y;
    ps.Simulate(0.5f);
    EXPECT_EQ(ps.physics().stats().bodies, 0);
    EXPECT_FLOAT_EQ(go.transform().position().y, y);
    go.SetActive(true);
    ps.Simulate(0.5f);
    // Falling from rest for 0.5 s covers about 1.2 m, so 0.5 m is passed even if the earlier speed
    // is not kept.
    EXPECT_LT(go.transform().position().y, y - 0.5f);
    scene.Destroy(go);
    ps.Frame();
    EXPECT_EQ(ps.physics().stats().bodies, 0);
    // With the object gone, its collider must not stay behind as static ground.
    EXPECT_EQ(ps.physics().stats().staticColliders, 0);
}

TEST_F(RigidbodyTest, RemovingTheRigidbodyLeavesItsCollidersAsGround) {
    GameObject& platform = ps.CreateBox("Platform", {0, 0, 0}, {4, 0.5f, 4}, {.isKinematic = true});
    ps.physics().Step(0.02f);
    // Destroys the component only. The Frame() below lets the removal take effect before the
    // counts are read.
    scene.Destroy(*platform.GetComponent<Rigidbody>());
    ps.Frame();
    EXPECT_EQ(ps.physics().stats().staticColliders, 1);
    GameObject& ball = ps.CreateSphere("Ball", {0, 2, 0}, 0.25f);
    ps.Simulate(1.5f);
    // The platform's top is at 0.25 and the ball's radius is 0.25, so it rests at 0.5. The
    // collider left behind still carries load.
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
}

TEST_F(RigidbodyTest, ConstantForceAgainstGravityHolds) {
    GameObject& go = ps.CreateSphere("Hover", {0, 5, 0}, 0.5f, {.mass = 3.0f});
    // Equals the weight of the 3 kg body, so the net force is zero. It must act on every step,
    // unlike a single AddForce.
    auto& cf = go.AddComponent<ConstantForce>(Vec3{0, 3.0f * 9.81f, 0});
    ps.Simulate(1.0f);
    EXPECT_NEAR(go.transform().position().y, 5.0f, 1e-3f);
    cf.SetEnabled(false);
    ps.Simulate(0.5f);
    // Half a second of free fall covers about 1.25 m, bringing it from 5 to about 3.75.
    EXPECT_LT(go.transform().position().y, 4.0f);
}

TEST_F(RigidbodyTest, ChildCollidersMakeOneCompoundBody) {
    ps.CreateFloor(0.0f);
    // A dumbbell: two spheres on child objects; it must rest on both of them, level.
    GameObject& root = scene.CreateGameObject("Dumbbell");
    root.transform().localPosition = {0, 1, 0};
    root.AddComponent<Rigidbody>();
    for (float x : {-1.0f, 1.0f}) {
        GameObject& end = scene.CreateGameObject("End", &root.transform());
        end.transform().localPosition = {x, 0, 0};
        end.AddComponent<SphereCollider>(0.3f);
    }
    ps.Simulate(2.0f);
    EXPECT_EQ(ps.physics().stats().bodies, 1);
    // This one is the floor. The two spheres belong to the body and must not be counted as static.
    EXPECT_EQ(ps.physics().stats().staticColliders, 1);
    EXPECT_NEAR(root.transform().position().y, 0.3f, 0.03f);
    // The height of the right axis is the sine of the tilt, so this allows a little over one
    // degree.
    EXPECT_LT(std::fabs(root.transform().right().y), 0.02f);
}

TEST(ContinuousCollisionTest, FastCoinDoesNotPassAThinPlatform) {
    PhysicsScene ps;
    GameObject& platform = ps.scene().CreateGameObject("Platform");
    platform.transform().localPosition = {0, 0, 0};
    platform.AddComponent<BoxCollider>(Vec3{6, 0.1f, 6});
    GameObject& coin =
        ps.CreateBox("Coin", {0.2f, 3, 0}, {0.2f, 0.03f, 0.2f},
                     {.mass = 0.05f, .collisionDetection = CollisionDetectionMode::Continuous});
    // Makes one step first, so the body exists before its velocity is set.
    ps.physics().Step(0.02f);
    coin.GetComponent<Rigidbody>()->SetVelocity({0, -30, 0});
    ps.Simulate(1.0f);
    EXPECT_GT(coin.transform().position().y, 0.0f) << "at 0.6 m per step the coin would skip the 0.1 m slab";
}

TEST(PhysicsDeterminismTest, SameInputsGiveTheSameRun) {
    auto run = [] {
        PhysicsScene ps;
        ps.CreateFloor(0.0f);
        std::vector<GameObject*> boxes;
        for (int i = 0; i < 12; ++i)
            boxes.push_back(
                &ps.CreateBox("Box", {0.3f * (i % 3), 1.0f + 1.1f * i, 0.2f * (i % 2)}, {1, 1, 1}));
        ps.Simulate(3.0f);
        std::vector<float> out;
        for (GameObject* b : boxes) {
            Vec3 p = b->transform().position();
            out.insert(out.end(), {p.x, p.y, p.z});
        }
        return out;
    };
    // Each run builds its own scene, so state carried over from the first run would show up in the
    // second.
    std::vector<float> a = run(), b = run();
    ASSERT_EQ(a.size(), b.size());
    // Compared exactly, without tolerance. The printed index gives box i / 3 and axis i % 3, so 7
    // is the y of box 2.
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]) << i;
}

}  // namespace
}  // namespace zb
