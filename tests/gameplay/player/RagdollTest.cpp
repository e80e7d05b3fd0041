/*
 * Runs whole ragdolls through physics and checks that the jointed body follows its animated twin,
 * stands, collapses, turns and collides as the game needs. Most checks simulate for a set time,
 * then compare limb rotations with the animation or read the positions of hip and limbs. The
 * thresholds are tolerances for a driven body that lags behind its target, so changes to masses,
 * drives or clips can move the results. Tests that need unrelated contacts out of the way build a
 * second stage.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "src/gameplay/player/CopyLimb.h"
#include "src/gameplay/player/RagdollLineup.h"
#include "src/gameplay/player/testing/RagdollStage.h"

namespace zb {
namespace {

// Sums the hits a limb takes from other characters, as the damage code will read them.
struct HitCounter : Component {
    int hits = 0;
    float strongest = 0;
    // Runs when a contact begins, so a lasting touch adds one hit and not one per step.
    void OnCollisionEnter(const Collision& c) override {
        if (!c.rigidbody) return;  // the ground
        ++hits;
        strongest = std::max(strongest, c.impulse.Length());
    }
};

struct RagdollTest : ::testing::Test {
    RagdollStage stage;

    // Worst angle between a physical limb and its animated twin, both seen from their hip (the
    // physical hip is held or driven by the controller, not by the clip).
    float WorstLimbError(const CharacterParts& parts, std::string* worst = nullptr) {
        float max = 0;
        // The animated hip is found by the name of the physical one, so the two hierarchies must
        // use the same names; the result is dereferenced below without a check.
        const Transform* animHip = parts.animatedBody->transform().Find(parts.hip->gameObject().name);
        for (Rigidbody* rb : parts.limbs) {
            auto* copy = rb->gameObject().GetComponent<CopyLimb>();
            // Passes over the hip, which has no copying component, and limbs without a target.
            if (!copy || !copy->TargetLimb()) continue;
            // Multiplying by the inverse hip rotation removes the body's own heading. If the
            // physical character is turned 90 degrees and the animated one is not, matching limbs
            // still give an angle of 0.
            Quat phys = Quat::Inverse(parts.hip->rotation()) * rb->transform().rotation();
            Quat anim = Quat::Inverse(animHip->rotation()) * copy->TargetLimb()->rotation();
            float a = Quat::Angle(phys, anim);
            if (a > max) {
                max = a;
                // Written only when a larger error turns up, so the name stays as the caller left
                // it if all limbs match exactly.
                if (worst) *worst = rb->gameObject().name;
            }
        }
        return max;
    }
    Transform* Limb(const CharacterParts& parts, const std::string& name) {
        for (Rigidbody* rb : parts.limbs)
            if (rb->gameObject().name == name) return &rb->transform();
        // Null for an unknown name; the tests dereference the result directly and so depend on the
        // limb names in the character file.
        return nullptr;
    }
};

TEST_F(RagdollTest, HeldByTheHipItHoldsTheTPoseUnderGravity) {
    stage.CreatePlatform();
    CharacterParts parts = stage.CreateRagdoll({0, 0.3f, 0}, "TPose", /*holdHip=*/true);
    stage.Simulate(2.0f);
    std::string worst;
    EXPECT_LT(WorstLimbError(parts, &worst), 15.0f) << worst;
    // Arms out: the hands are level with the shoulders, not hanging.
    Transform* hand = Limb(parts, "RightForeArm");
    Transform* shoulder = Limb(parts, "RightArm");
    EXPECT_NEAR(hand->position().y, shoulder->position().y, 0.12f);
}

TEST_F(RagdollTest, EveryClipPoseIsReachedInZeroGravity) {
    // The pose test for joint axes and signs: without gravity every limb must reach its pose.
    stage.physics().SetGravity({0, 0, 0});
    const char* states[] = {"Idle2", "Fight1", "HangingIdle", "Dance3", "Landing"};
    // Places the five characters 3 units apart, at x = -6, -3, 0, 3 and 6, so that outstretched
    // arms do not touch a neighbour and disturb the pose.
    float x = -6;
    std::vector<CharacterParts> all;
    for (const char* s : states) {
        all.push_back(stage.CreateRagdoll({x, 1.0f, 0}, s, true));
        all.back().animator->speed = 0.0f;  // freeze the clip at its first pose
        x += 3;
    }
    stage.Simulate(2.0f);
    for (size_t i = 0; i < all.size(); ++i) {
        std::string worst;
        EXPECT_LT(WorstLimbError(all[i], &worst), 8.0f) << states[i] << ": " << worst;
    }
}

TEST_F(RagdollTest, WalkingClipVisiblySwingsTheLegs) {
    stage.CreatePlatform();
    CharacterParts parts = stage.CreateRagdoll({0, 0.5f, 0}, "Walking1", true);
    stage.Simulate(0.5f);
    Transform* thigh = Limb(parts, "LeftUpLeg");
    Transform* hip = parts.hip;
    // Starts with an inverted range, so the first sample sets both ends.
    float lo = 1e9f, hi = -1e9f;
    for (int f = 0; f < 60; ++f) {  // one 1 s cycle
        stage.Frame();
        // The direction the thigh points, seen from the hip, so swaying of the whole body does not
        // count as leg swing.
        Vec3 d = Quat::Inverse(hip->rotation()) * (thigh->rotation() * Vec3::Down());
        // Zero when the thigh hangs straight down and positive when it points forward. A direction
        // of (0, -0.866, 0.5) gives 30 degrees; 57.2958 converts from radians.
        float pitch = std::atan2(d.z, -d.y) * 57.2958f;
        lo = std::min(lo, pitch);
        hi = std::max(hi, pitch);
    }
    EXPECT_GT(hi - lo, 20.0f);
    EXPECT_GT(hi - lo, 40.0f) << "close to the clip's 55 degree swing";
}

TEST_F(RagdollTest, StandsOnItsDrivesAndGoesLimpWhenTheHipJointIsDestroyed) {
    stage.CreatePlatform();
    CharacterParts parts = stage.CreateRagdoll({0, 0, 0}, "TPose");
    stage.Simulate(2.0f);
    EXPECT_GT(parts.hip->position().y, 0.85f) << "stands";
    EXPECT_LT(Vec3::Angle(parts.hip->up(), Vec3::Up()), 10.0f);
    // This joint ties the hip to the world and holds the body upright. Without it the remaining
    // limb drives only keep the pose between limbs, so the character falls.
    stage.scene().Destroy(*parts.hipJoint);
    stage.Simulate(3.0f);
    EXPECT_LT(parts.hip->position().y, 0.45f) << "collapsed";
    EXPECT_EQ(stage.scene().Find("Character")->GetComponentInChildren<ConfigurableJoint>() != nullptr, true)
        << "the other joints hold the limbs together";
    Transform* head = Limb(parts, "Head");
    EXPECT_LT(head->position().y, 0.8f);
}

TEST_F(RagdollTest, HipDriveTurnsTheBodyToFaceTheJoystick) {
    stage.CreatePlatform();
    CharacterParts parts = stage.CreateRagdoll({0, 0, 0}, "TPose");
    stage.Simulate(0.5f);
    // As the controller does: target yaw of −angle faces angle.
    parts.hipJoint->SetTargetRotation(Quat::Euler(0, -90.0f, 0));
    stage.Simulate(2.0f);
    Vec3 fwd = parts.hip->forward();
    // The height part of the forward vector is dropped, so a slight lean is not taken for a
    // heading error.
    EXPECT_LT(Vec3::Angle(Vec3{fwd.x, 0, fwd.z}, Vec3::Right()), 12.0f);
}

// Spins a held hero through physics so its arms and weapon swing round into an enemy standing
// at `enemyYaw`; returns the hardest first-contact impulse on the enemy's limbs.
float SwingIntoEnemy(RagdollStage& stage, float enemyYaw, Vec3* enemyMoved = nullptr,
                     int* enemyHits = nullptr) {
    stage.CreatePlatform();
    CharacterParts hero = stage.CreateRagdoll({0, 0.1f, 0}, "TPose", true);
    CharacterParts enemy = stage.CreateRagdoll({0, 0, 0.75f}, "Idle2", false, enemyYaw);
    std::vector<HitCounter*> counters;
    for (Rigidbody* rb : enemy.limbs) counters.push_back(&rb->gameObject().AddComponent<HitCounter>());
    // Lets both characters settle. The zero-hit check after it proves that later hits come from
    // the swing and not from overlapping start positions.
    stage.Simulate(1.0f);
    for (HitCounter* c : counters) EXPECT_EQ(c->hits, 0) << "its own limbs and the floor do not count";
    Vec3 before = enemy.hip->position();
    for (int f = 0; f < 60; ++f) {
        // Turns 6 degrees per frame, reaching -354 at frame 59: nearly a full turn in a second.
        // The rotation goes through the physics body, so the limbs are dragged along by their
        // joints and strike with real speed.
        hero.hipRigidbody->MoveRotation(Quat::Euler(0, -6.0f * f, 0));
        stage.Frame();
    }
    if (enemyMoved) *enemyMoved = enemy.hip->position() - before;
    int hits = 0;
    float strongest = 0;
    for (HitCounter* c : counters) {
        hits += c->hits;
        strongest = std::max(strongest, c->strongest);
    }
    if (enemyHits) *enemyHits = hits;
    for (Rigidbody* rb : enemy.limbs) {
        EXPECT_TRUE(std::isfinite(rb->transform().position().x));
        // An upper bound on speed catches a solver that blows up, where limbs fly off though
        // positions are still finite.
        EXPECT_LT(rb->velocity().Length(), 50.0f) << rb->gameObject().name;
    }
    return strongest;
}

TEST_F(RagdollTest, ImpulseOnTheHipSwingsTheLimbsIntoAStandingRagdoll) {
    Vec3 moved;
    int hits = 0;
    float strongest = SwingIntoEnemy(stage, 0.0f, &moved, &hits);
    EXPECT_GT(moved.Length(), 0.1f) << "the hit moved the enemy";
    EXPECT_GE(hits, 1);
    // A first contact may be a graze, so the enemy also stands turned two other ways.
    for (float yaw : {20.0f, 45.0f}) {
        // A new stage for each heading, so the enemy knocked about earlier is not in the way.
        RagdollStage other;
        strongest = std::max(strongest, SwingIntoEnemy(other, yaw));
    }
    EXPECT_GT(strongest, 1.0f) << "a swinging arm lands an impulse of a few N·s";
}

TEST_F(RagdollTest, LineupStandsEveryRagdollInItsPose) {
    std::vector<CharacterParts> lineup;
    ASSERT_EQ(BuildRagdollLineup(stage.scene(), RagdollStage::DefaultAssetsDir(), &lineup), "");
    ASSERT_GE(lineup.size(), 6u);
    for (auto& p : lineup) p.animator->speed = 0.0f;  // hold each pose for the picture
    stage.Simulate(1.5f);
    for (auto& p : lineup) {
        std::string worst;
        EXPECT_LT(WorstLimbError(p, &worst), 15.0f) << p.animator->currentState() << ": " << worst;
        // The hips stay within a centimetre of 1.03, which shows that they are held and not merely
        // standing.
        EXPECT_NEAR(p.hip->position().y, 1.03f, 0.01f);
    }
    // A missing assets folder must come back as a message and not as a silent empty lineup.
    EXPECT_NE(BuildRagdollLineup(stage.scene(), "/nonexistent"), "");
}

TEST(RagdollDeterminismTest, SameInputsGiveTheSameRun) {
    auto run = [] {
        RagdollStage stage;
        stage.CreatePlatform();
        std::vector<CharacterParts> all;
        all.push_back(stage.CreateRagdoll({0, 0, 0}, "Walking1"));
        all.push_back(stage.CreateRagdoll({0.8f, 0, 0.3f}, "Fight2", false, 180.0f));
        all.push_back(stage.CreateRagdoll({-0.5f, 1.5f, 0}, "FallingIdle"));
        stage.Simulate(2.0f);
        std::vector<float> out;
        for (auto& p : all)
            for (Rigidbody* rb : p.limbs) {
                Vec3 v = rb->transform().position();
                // Values are stored by character, then limb, then axis. With eleven limbs each, a
                // mismatch at value 40 is the second character (40 - 33 = 7), its third limb, the
                // y axis.
                out.insert(out.end(), {v.x, v.y, v.z});
            }
        return out;
    };
    std::vector<float> a = run(), b = run();
    ASSERT_EQ(a.size(), b.size());
    // Exact equality is intended: a tolerance would hide small differences that grow with each
    // later contact.
    for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << "value " << i;
}

}  // namespace
}  // namespace zb
