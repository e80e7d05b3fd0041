/*
 * Drops and moves bodies in small scenes and checks which collision and trigger reports arrive,
 * how often and at which objects. The fixture owns a PhysicsScene. Each test builds its objects
 * there, advances time with Simulate or Frame, and then looks at positions or at what Recorder
 * components collected. Reports count first contacts, so most tests simulate in stages and compare
 * the counts between them.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/testing/PhysicsScene.h"
#include "tests/engine/physics/Recorder.h"

namespace zb {
namespace {

using test::Recorder;

struct ContactTest : ::testing::Test {
    // Must stay above the scene reference, which is taken from it during construction.
    PhysicsScene ps;
    Scene& scene = ps.scene();
};

TEST_F(ContactTest, DroppedCapsuleReportsOneFirstContactWithAnImpulse) {
    GameObject& floor = ps.CreateFloor(0.0f);
    auto& floorRec = floor.AddComponent<Recorder>();
    // The capsule is 1 m tall, so a centre at 2.5 leaves its lower end 2 m above the floor. That
    // fall takes about 0.64 s, and the 1 s run below includes the landing.
    GameObject& capsule = ps.CreateCapsule("Capsule", {0, 2.0f + 0.5f, 0}, 0.25f, 1.0f, {.mass = 2.0f});
    auto& rec = capsule.AddComponent<Recorder>();
    ps.Simulate(1.0f);
    ASSERT_EQ(rec.hits.size(), 1u);
    const auto& hit = rec.hits[0];
    EXPECT_EQ(hit.other, "Floor");
    EXPECT_FALSE(hit.hasBody);
    // Falling 2 m: about 6.3 m/s, so a 2 kg capsule needs an impulse of the order of 12 N·s.
    EXPECT_GT(hit.impulse, 5.0f);
    EXPECT_LT(hit.impulse, 30.0f);
    // The velocity is that of the other object relative to this one: the floor's 0 minus the
    // capsule's -6.3 gives about +6.3.
    EXPECT_GT(hit.relativeVelocity.y, 5.0f) << "the floor comes up at the capsule";
    EXPECT_GE(hit.contacts, 1);
    EXPECT_NEAR(hit.firstPoint.y, 0.0f, 0.15f);
    EXPECT_GT(hit.firstNormal.y, 0.9f) << "normal points from the floor toward the capsule";
    ASSERT_EQ(floorRec.hits.size(), 1u) << "both sides hear of it";
    EXPECT_EQ(floorRec.hits[0].other, "Capsule");
    EXPECT_TRUE(floorRec.hits[0].hasBody);

    ps.Simulate(3.0f);  // resting: no further reports
    EXPECT_EQ(rec.hits.size(), 1u);
    EXPECT_EQ(floorRec.hits.size(), 1u);
}

TEST_F(ContactTest, LeavingAndLandingAgainIsANewContact) {
    ps.CreateFloor(0.0f);
    GameObject& ball = ps.CreateSphere("Ball", {0, 1.0f, 0}, 0.25f);
    auto& rec = ball.AddComponent<Recorder>();
    // The ball's underside starts 0.75 m up and lands after about 0.4 s, which leaves time to
    // settle before the count is taken.
    ps.Simulate(1.5f);
    ASSERT_EQ(rec.hits.size(), 1u);
    // 5 m/s upward lifts the ball about 1.3 m and brings it back after about 1 s. The contact
    // really ends, and the second landing fits into the 2 s that follow.
    ball.GetComponent<Rigidbody>()->AddForce({0, 5, 0}, ForceMode::VelocityChange);
    ps.Simulate(2.0f);
    EXPECT_EQ(rec.hits.size(), 2u);
}

TEST_F(ContactTest, ChildColliderReportsToItsObjectAndToTheBody) {
    ps.CreateFloor(0.0f);
    GameObject& arm = scene.CreateGameObject("Arm");
    arm.transform().localPosition = {0, 1.5f, 0};
    // Upright fall, so only the weapon ever touches the floor.
    arm.AddComponent<Rigidbody>(RigidbodySettings{.constraints = RigidbodyConstraints::FreezeRotation});
    arm.AddComponent<CapsuleCollider>(0.1f, 0.6f, CapsuleCollider::X);
    auto& armRec = arm.AddComponent<Recorder>();
    GameObject& weapon = scene.CreateGameObject("Weapon", &arm.transform());
    // The box is 0.8 m tall with its centre at 1.1, so it reaches down to 0.7 while the arm's own
    // capsule ends at 1.4. Once it stands, the arm's centre is 0.4 + 0.4 = 0.8 above the floor,
    // the height checked at the end.
    weapon.transform().localPosition = {0.5f, -0.4f, 0};
    weapon.AddComponent<BoxCollider>(Vec3{0.1f, 0.8f, 0.1f});
    auto& weaponRec = weapon.AddComponent<Recorder>();
    ps.Simulate(1.5f);
    EXPECT_EQ(weaponRec.HitsWith("Floor"), 1);
    EXPECT_EQ(armRec.HitsWith("Floor"), 1) << "the body hears its child's contact";
    EXPECT_NEAR(arm.transform().position().y, 0.8f, 0.05f) << "it stands on the weapon";
}

// Game code may destroy or create bodies from a report: it runs after the step.
struct DestroyOnHit : Component {
    void OnCollisionEnter(const Collision&) override {
        // The component goes on using scene() after asking for its own object's destruction, so
        // this relies on the object staying usable until the callback returns.
        scene().Destroy(gameObject());
        GameObject& spawn = scene().CreateGameObject("Spawned");
        spawn.transform().localPosition = {0, 3, 0};
        spawn.AddComponent<Rigidbody>();
        spawn.AddComponent<SphereCollider>(0.2f);
    }
};

TEST_F(ContactTest, AReportMayDestroyAndCreateBodies) {
    ps.CreateFloor(0.0f);
    // The bomb falls 0.8 m in about 0.4 s. The spawned ball then needs about 0.76 s for its 2.8 m,
    // so it may still be in the air at the first checks and is at rest only after the second run.
    GameObject& bomb = ps.CreateSphere("Bomb", {0, 1.0f, 0}, 0.2f);
    bomb.AddComponent<DestroyOnHit>();
    ps.Simulate(1.0f);
    EXPECT_EQ(scene.Find("Bomb"), nullptr);
    ASSERT_NE(scene.Find("Spawned"), nullptr);
    ps.Simulate(1.5f);
    EXPECT_NEAR(scene.Find("Spawned")->transform().position().y, 0.2f, 0.05f);
}

TEST_F(ContactTest, TriggerReportsEnterOnceAndExitWhenLeft) {
    GameObject& zone = scene.CreateGameObject("Zone");
    zone.transform().localPosition = {0, 2, 0};
    // The zone covers heights 1 to 3. The ball touches its top after about 0.6 s, and at 0.75 s
    // its centre is near 2.2, still inside. There is no floor, so it leaves through the bottom at
    // about 0.9 s.
    zone.AddComponent<BoxCollider>(Vec3{3, 2, 3}, ColliderSettings{.isTrigger = true});
    auto& zoneRec = zone.AddComponent<Recorder>();
    GameObject& ball = ps.CreateSphere("Ball", {0, 5, 0}, 0.2f);
    auto& ballRec = ball.AddComponent<Recorder>();
    ps.Simulate(0.75f);  // falls into the zone...
    EXPECT_EQ(zoneRec.enters, std::vector<std::string>{"Ball"});
    EXPECT_EQ(ballRec.enters, std::vector<std::string>{"Zone"});
    EXPECT_TRUE(ballRec.hits.empty()) << "a trigger does not push";
    ps.Simulate(1.0f);  // ...and through it
    EXPECT_EQ(zoneRec.enters.size(), 1u);
    EXPECT_EQ(zoneRec.exits, std::vector<std::string>{"Ball"});
    EXPECT_LT(ball.transform().position().y, 1.0f);
}

TEST_F(ContactTest, TriggerRidingABodyFindsStaticColliders) {
    GameObject& kit = scene.CreateGameObject("MedKit");
    kit.transform().localPosition = {3, 1, 0};
    // The kit has a collider but no Rigidbody. The trigger that should find it rides on a
    // kinematic body, so neither side is moved by forces.
    kit.AddComponent<BoxCollider>(Vec3{0.4f, 0.4f, 0.4f});
    GameObject& hero = ps.CreateBox("Hero", {0, 1, 0}, {0.5f, 0.5f, 0.5f}, {.isKinematic = true});
    GameObject& pickup = scene.CreateGameObject("Pickup", &hero.transform());
    pickup.AddComponent<SphereCollider>(0.6f, ColliderSettings{.isTrigger = true});
    auto& rec = pickup.AddComponent<Recorder>();
    auto& heroRec = hero.AddComponent<Recorder>();
    ps.Simulate(0.2f);
    // The trigger reaches to x = 0.6 and the kit begins at 2.8, so a report at this point would be
    // false.
    EXPECT_TRUE(rec.enters.empty());
    for (int f = 0; f < 60; ++f) {
        // Moves 0.05 m per frame, 3 m in all. The trigger's edge meets the kit when the hero is at
        // x = 2.2, around frame 44, and the hero ends at the kit's own x.
        hero.transform().localPosition.x += 3.0f / 60.0f;
        ps.Frame();
    }
    EXPECT_EQ(rec.enters, std::vector<std::string>{"MedKit"});
    EXPECT_EQ(heroRec.enters, std::vector<std::string>{"MedKit"}) << "the body's object hears its trigger";
}

TEST_F(ContactTest, DisabledColliderStopsReportingAndEndsItsOverlap) {
    GameObject& zone = scene.CreateGameObject("Zone");
    zone.AddComponent<BoxCollider>(Vec3{4, 4, 4}, ColliderSettings{.isTrigger = true});
    auto& rec = zone.AddComponent<Recorder>();
    // Without gravity the ball stays in the middle of the zone, so only switching its collider can
    // begin or end the overlap.
    GameObject& ball = ps.CreateSphere("Ball", {0, 0, 0}, 0.3f, {.useGravity = false});
    ps.Simulate(0.2f);
    ASSERT_EQ(rec.enters.size(), 1u);
    ball.GetComponent<SphereCollider>()->SetEnabled(false);
    // Steps have to run while the collider is off. They let the overlap end, so that switching it
    // on again counts as a new one.
    ps.Simulate(0.2f);
    ball.GetComponent<SphereCollider>()->SetEnabled(true);
    ps.Simulate(0.2f);
    EXPECT_EQ(rec.enters.size(), 2u) << "re-enabled inside the zone: a new overlap";
}

TEST_F(ContactTest, LayersThatDoNotCollidePassThroughEachOther) {
    constexpr int kPlayer = 8, kGhost = 9;
    ps.physics().SetLayerCollision(kPlayer, kGhost, false);
    // Only the floor is put on the ghost layer. The solid ball keeps its default layer and must
    // still land, which shows that the pair was switched off and not the floor itself.
    ps.CreateFloor(0.0f, 40.0f, 1.0f, kGhost);
    GameObject& ghostBall = ps.CreateSphere("Ghosted", {0, 2, 0}, 0.25f);
    // The layer is set after the ball has been created but before the first step, and the
    // collision filter has to use the new value.
    ghostBall.layer = kPlayer;
    GameObject& solidBall = ps.CreateSphere("Solid", {2, 2, 0}, 0.25f);
    auto& rec = ghostBall.AddComponent<Recorder>();
    ps.Simulate(1.5f);
    EXPECT_LT(ghostBall.transform().position().y, -1.0f);
    EXPECT_NEAR(solidBall.transform().position().y, 0.25f, 0.05f);
    EXPECT_TRUE(rec.hits.empty());

    // Turning the pair back on makes the floor solid again for a new drop.
    ps.physics().SetLayerCollision(kPlayer, kGhost, true);
    // The ball is far below the floor and falling at about 15 m/s by now. Both its place and its
    // speed are reset so that the second drop starts like the first.
    ghostBall.transform().localPosition = {0, 2, 0};
    ghostBall.GetComponent<Rigidbody>()->SetVelocity({});
    ps.Simulate(1.5f);
    EXPECT_NEAR(ghostBall.transform().position().y, 0.25f, 0.05f);
}

TEST_F(ContactTest, BodiesOfOneCollisionGroupIgnoreEachOther) {
    ps.CreateFloor(0.0f);
    // Lower and Upper share group 7, so Upper passes through and comes to rest at 0.5, the height
    // of a 1 m box on the floor. The second stack has only its top box in the group, so that one
    // stops at 1 + 0.5 = 1.5.
    GameObject& lower = ps.CreateBox("Lower", {0, 0.5f, 0}, {1, 1, 1}, {.collisionGroup = 7});
    GameObject& upper = ps.CreateBox("Upper", {0, 2.0f, 0}, {1, 1, 1}, {.collisionGroup = 7});
    GameObject& other = ps.CreateBox("Other", {3, 0.5f, 0}, {1, 1, 1});
    GameObject& onOther = ps.CreateBox("OnOther", {3, 2.0f, 0}, {1, 1, 1}, {.collisionGroup = 7});
    ps.Simulate(2.0f);
    EXPECT_NEAR(upper.transform().position().y, 0.5f, 0.05f) << "fell into its group mate";
    EXPECT_NEAR(onOther.transform().position().y, 1.5f, 0.05f) << "stacks on a body of another group";
    (void)lower;
    (void)other;
}

}  // namespace
}  // namespace zb
