/*
 * Follows an enemy from the blow that kills it to its removal, in a simulated arena whose log,
 * camera, combo counter and save record the side effects. Death is reached by a thrown object, by
 * the hero's swing, by falling into a tagged trigger and by a direct call. The tests read balances
 * and clear the log before the event, so what they count afterwards belongs to that one death.
 * Timing matters: the death event and the removal come about three seconds after the kill, so
 * checks on the body must run before then.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "src/gameplay/enemies/BodyPart.h"
#include "src/gameplay/enemies/BodyPartController.h"
#include "src/gameplay/enemies/EnemyAnimController.h"
#include "src/gameplay/enemies/EnemyFacade.h"
#include "src/gameplay/enemies/EnemySpawner.h"
#include "src/gameplay/enemies/PointsText.h"
#include "src/gameplay/enemies/RagdollCollider.h"
#include "src/save/GameSaveManager.h"
#include "tests/gameplay/enemies/EnemyArena.h"

namespace zb::test {
namespace {

// Looks only at direct children of the scene's root objects. A piece parented deeper, or placed at
// the root itself, is not counted.
int LimbPieces(Scene& scene) {
    int n = 0;
    for (Transform* root : scene.RootTransforms())
        for (Transform* t : root->children())
            if (t->gameObject().name == "LimbPiece") ++n;
    return n;
}

TEST(EnemyDeathTest, AHardHitOnTheHeadBreaksItKillsAndReportsTheDeathThreeSecondsLater) {
    EnemyArena arena;
    CharacterParts hero = arena.CreateHero({0, 0, -8});
    EnemyFacade& enemy = arena.Spawn(EnemyType::Red, {0, 0, 0});
    // Taken while the enemy lives, because this handle turns false once the object is destroyed.
    // The end of the test relies on that to see the removal, when the plain reference can no
    // longer be used.
    Ref<GameObject> enemyObject = enemy.gameObject();
    BodyPartController& damage = arena.Damage(enemy);
    BodyPart& head = *arena.Limb(enemy, static_cast<int>(BodyPartType::Head));
    // Held from before the hit, so the same model can be checked for being hidden after the head
    // has separated.
    Ref<GameObject> headModel = head.model();
    const double coins = arena.save->GetCurrency(CurrencyType::Soft);
    arena.Simulate(0.5f);
    arena.TouchDown();
    arena.Frame();
    // Cleared last, after settling and the first touch, so the counts below cover only what the
    // throw causes.
    arena.log.clear();

    arena.ThrowAt(head.model()->transform(), 14.0f, 6.0f);
    arena.Simulate(0.2f);
    ASSERT_FALSE(enemy.IsAlive()) << "head health left " << head.CurrentHealth;
    // Health is not clamped at zero; the damage beyond the last point stays visible as a negative
    // value.
    EXPECT_LT(head.CurrentHealth, 0.0f);

    // Feedback: shake and slow motion, the slow-motion kill sound, the haptic, combo and points.
    EXPECT_EQ(arena.camera.shakes, 1);
    EXPECT_EQ(arena.camera.zooms, 1);
    EXPECT_EQ(arena.Count("sound:PlayerKillEnemyWithSlowMo"), 1);
    EXPECT_EQ(arena.Count("haptic:EnemyDead"), 1);
    EXPECT_EQ(arena.combo.combos, 1);
    EXPECT_EQ(arena.save->GetCurrency(CurrencyType::Soft), coins + 100);
    EXPECT_EQ(arena.Events(EventName::UpdateCurrency), 1);

    // The kill reads: the head came off, the body went limp and grey, the points float above it.
    EXPECT_TRUE(head.separated());
    EXPECT_FALSE(headModel->activeSelf());
    // The separated head must stop colliding as well as disappear, or an invisible head would
    // still be in the way.
    for (const Ref<RagdollCollider>& c : head.ragdollColliders()) EXPECT_FALSE(c->Collider()->enabled());
    EXPECT_GE(LimbPieces(arena.scene()), 1) << "a loose copy of the head flies off";
    EXPECT_EQ(enemy.HipJoint(), nullptr);
    EXPECT_FALSE(enemy.HipForce()->enabled());
    EXPECT_EQ(enemy.gameObject().GetComponentInChildren<EnemyAnimController>()->currentState(),
              EnemyAnimController::TPOSE);
    const auto& death = arena.spawner->Definition(EnemyType::Red).look.deathColor;
    for (MeshRenderer* r : enemy.gameObject().GetComponentsInChildren<MeshRenderer>(true)) {
        // Only renderers on objects named "Model" have to carry the death colour; others under the
        // enemy are left out of the comparison.
        if (r->gameObject().name != "Model") continue;
        EXPECT_EQ(r->sharedMaterial()->color, death);
    }
    PointsText* points = damage.pointsText();
    ASSERT_TRUE(points->gameObject().activeInHierarchy());
    EXPECT_EQ(points->points, 100);
    EXPECT_NEAR(points->transform().position().y, enemy.HipTransform()->position().y + 2.0f, 0.3f);

    // A dead enemy takes no more damage and makes no more sound.
    arena.log.clear();
    BodyPart* leg = arena.Limb(enemy, static_cast<int>(BodyPartType::LeftLeg));
    const float legHealth = leg->CurrentHealth;
    // Called directly on a healthy limb, so the refusal has to come from the enemy being dead and
    // not from a hit that missed.
    leg->ApplyDamage(100.0f);
    EXPECT_EQ(leg->CurrentHealth, legHealth);
    EXPECT_TRUE(arena.log.empty());

    // The death fell within the 0.2 s after the throw, so this run ends 2.5 to 2.7 s after it, too
    // early for the event. The next 0.4 s brings that to 2.9 to 3.1 s, when it must have been
    // raised.
    arena.Simulate(2.5f);
    EXPECT_LT(enemy.HipTransform()->position().y, 0.6f) << "limp";
    EXPECT_EQ(arena.Events(EventName::EnemyDeath), 0) << "not at the moment of death";
    arena.Simulate(0.4f);
    EXPECT_EQ(arena.Events(EventName::EnemyDeath), 1);
    EXPECT_FALSE(enemyObject) << "removed with its announcement";
    // Another three seconds would expose a second announcement or a second combo from the same
    // death.
    arena.Simulate(3.0f);
    EXPECT_EQ(arena.Events(EventName::EnemyDeath), 1);
    EXPECT_EQ(arena.combo.combos, 1);
}

TEST(EnemyDeathTest, ASwingingHeroBreaksALimb) {
    EnemyArena arena;
    CharacterParts hero = arena.CreateHero({0, 0.1f, 0});
    arena.hero->attackRate = 3.0f;
    EnemyFacade& enemy = arena.Spawn(EnemyType::Red, {0, 0, 0.8f});
    arena.Simulate(0.5f);
    arena.TouchDown();
    // Turns the hip 8 degrees further each frame, so frame 45 completes a full circle and 90
    // frames make almost two. The loop stops at the death, which keeps further swings out of the
    // counts.
    for (int f = 0; f < 90 && enemy.IsAlive(); ++f) {
        hero.hipRigidbody->MoveRotation(Quat::Euler(0, -8.0f * f, 0));
        arena.Frame();
    }
    EXPECT_FALSE(enemy.IsAlive());
    EXPECT_EQ(arena.camera.shakes, 1);
    int separated = 0;
    for (const Ref<BodyPart>& limb : arena.Damage(enemy).bodyParts()) separated += limb->separated() ? 1 : 0;
    // Exactly one limb may come off, even though the swinging body can touch several.
    EXPECT_EQ(separated, 1);
}

TEST(EnemyDeathTest, FallingIntoTheKillZoneKillsAndCountsLikeAHit) {
    // The same fall runs twice, and only the tag differs. The untagged run shows that neither the
    // drop nor the trigger volume kills by itself.
    for (const char* tag : {"DeathTrigger", "Untagged"}) {
        SCOPED_TRACE(tag);
        EnemyArena arena;
        arena.CreateHero({0, 0, 0});
        // Off the platform edge, a kill zone below.
        GameObject& zone = arena.scene().CreateGameObject("KillZone");
        zone.tag = tag;
        zone.transform().localPosition = {30, -6, 0};
        zone.AddComponent<BoxCollider>(Vec3{10, 2, 10}, ColliderSettings{.isTrigger = true});
        const double coins = arena.save->GetCurrency(CurrencyType::Soft);
        EnemyFacade& enemy = arena.Spawn(EnemyType::Purple, {30, 0, 0});
        arena.Play();
        arena.Simulate(2.0f);
        const bool kills = std::string(tag) == "DeathTrigger";
        EXPECT_EQ(!enemy.IsAlive(), kills);
        EXPECT_EQ(arena.combo.combos, kills ? 1 : 0);
        EXPECT_EQ(arena.save->GetCurrency(CurrencyType::Soft), coins + (kills ? 100 : 0));
        EXPECT_EQ(arena.Count("haptic:EnemyDead"), kills ? 1 : 0) << "every limb entering dies only once";
        // A fall sets off no zoom, unlike the thrown hit on the head, which zooms once.
        EXPECT_EQ(arena.camera.zooms, 0);
        arena.Simulate(3.0f);
        EXPECT_EQ(arena.Events(EventName::EnemyDeath), kills ? 1 : 0);
    }
}

TEST(EnemyDeathTest, ADeadEnemyNeitherTurnsNorWalks) {
    EnemyArena arena;
    CharacterParts hero = arena.CreateHero({0, 0, 6});
    EnemyFacade& enemy = arena.Spawn(EnemyType::Red, {0, 0, 0});
    arena.Play();
    arena.Simulate(0.5f);
    // Kills without a blow, so no impact adds a push to the position measured later.
    arena.Damage(enemy).EnemyDead();
    arena.Simulate(1.0f);
    const Vec3 settled = enemy.HipTransform()->position();
    // Moves the hero a quarter turn round the enemy, from +Z to +X, so an enemy that still turned
    // or followed would shift. Both one-second runs end before the removal, so the hip can still
    // be read.
    hero.hipRigidbody->SetPosition({6, 1, 0});
    arena.Simulate(1.0f);
    EXPECT_LT(Vec3::Distance(enemy.HipTransform()->position(), settled), 0.2f);
}

}  // namespace
}  // namespace zb::test
