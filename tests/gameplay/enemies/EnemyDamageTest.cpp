/*
 * Checks how blows to an enemy's limbs become damage, death, sounds, camera effects and flashes.
 * Touch input opens a damage window; while it is open, a contact from the hero's layer costs the
 * limb health, and a limb pushed below zero breaks. The impact tests throw real balls through the
 * physics, while the limb tests hold the window open and call ApplyDamage directly, which gives
 * exact numbers. The arena's log and its recording camera supply the evidence, so they are often
 * cleared just before the blow. The last test covers the sparks and confetti of a weapon.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Highlight.h"
#include "engine/render/ParticleSystem.h"
#include "src/core/EventManager.h"
#include "src/gameplay/enemies/BodyPart.h"
#include "src/gameplay/enemies/BodyPartController.h"
#include "src/gameplay/enemies/EnemyFacade.h"
#include "src/gameplay/enemies/RagdollCollider.h"
#include "src/gameplay/enemies/WeaponFx.h"
#include "tests/gameplay/enemies/EnemyArena.h"

namespace zb::test {
namespace {

// Kept as ints because the arena's Limb takes the part type as an int.
constexpr int kHead = static_cast<int>(BodyPartType::Head);
constexpr int kBody = static_cast<int>(BodyPartType::Body);
constexpr int kLeftArm = static_cast<int>(BodyPartType::LeftArm);
constexpr int kRightLeg = static_cast<int>(BodyPartType::RightLeg);

// Records the impulse of every hero-layer contact on one limb, as the damage code reads it.
struct ImpulseProbe : Component {
    std::vector<float> impulses;
    // The collider comparison leaves out contacts reported for a collider other than the limb's
    // own, which would inflate the sum.
    void OnCollisionEnter(const Collision& c) override {
        if (c.gameObject->layer == EnemyArena::HeroLayer &&
            c.thisCollider == gameObject().GetComponent<Collider>())
            impulses.push_back(c.impulse.Length());
    }
};

// Meaningful where the limb starts at a finite MaxHealth. The torso's is infinite on ordinary
// levels, and on the first level MaxHealth stays 0 while CurrentHealth does not.
float Lost(BodyPart& limb) {
    return limb.MaxHealth - limb.CurrentHealth;
}

TEST(DamageWindowTest, OpensOnTouchAndClosesOneSecondAfterRelease) {
    EnemyArena arena;
    EnemyFacade& enemy = arena.Spawn(EnemyType::Red, {0, 0, 0});
    BodyPartController& damage = arena.Damage(enemy);
    arena.Frame();
    EXPECT_FALSE(damage.IsEnableApplyDamage()) << "shut until the hero is steered";

    arena.TouchDown();
    arena.Frame();
    EXPECT_TRUE(damage.IsEnableApplyDamage());
    arena.TouchUp();
    // 0.9 s and then 0.2 s more fall on either side of the one-second delay.
    arena.Simulate(0.9f);
    EXPECT_TRUE(damage.IsEnableApplyDamage()) << "open for a second after the release";
    arena.Simulate(0.2f);
    EXPECT_FALSE(damage.IsEnableApplyDamage());

    // A delay is not cancelled by a new press: ending during the hold shuts it for one frame only.
    arena.TouchDown();
    arena.Frame();
    arena.TouchUp();
    // The second press comes halfway through the delay, which therefore runs out during the hold.
    // The held touch has to open the window again on the next frame, so at most one shut frame is
    // counted.
    arena.Simulate(0.5f);
    arena.TouchDown();
    int shutFrames = 0;
    for (int f = 0; f < 60; ++f) {
        arena.Frame();
        if (!damage.IsEnableApplyDamage()) ++shutFrames;
    }
    EXPECT_LE(shutFrames, 1);
    EXPECT_TRUE(damage.IsEnableApplyDamage());
}

TEST(ImpactDamageTest, HitsOutsideTheDamageWindowDoNothing) {
    enum class Touch { None, Held, Released0_5sAgo, Released1_5sAgo };
    struct Case {
        Touch touch;
        bool hurts;
    };
    const Case cases[] = {{Touch::None, false},
                          {Touch::Held, true},
                          {Touch::Released0_5sAgo, true},
                          {Touch::Released1_5sAgo, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.touch));
        EnemyArena arena;
        // The hero stands 8 m off, so the ball is what strikes the enemy.
        arena.CreateHero({0, 0, -8});
        EnemyFacade& enemy = arena.Spawn(EnemyType::Red, {0, 0, 0});
        arena.Simulate(0.5f);
        if (c.touch != Touch::None) arena.TouchDown();
        arena.Frame();
        if (c.touch == Touch::Released0_5sAgo || c.touch == Touch::Released1_5sAgo) {
            arena.TouchUp();
            // Released 0.5 s ago, the window stays open for the whole throw, as 0.5 s plus the 0.3
            // s of flight is still under a second. At 1.5 s it has been shut for half a second.
            arena.Simulate(c.touch == Touch::Released0_5sAgo ? 0.5f : 1.5f);
        }
        BodyPart& head = *arena.Limb(enemy, kHead);
        arena.log.clear();
        arena.ThrowAt(head.model()->transform(), 6.0f, 0.5f);
        arena.Simulate(0.3f);
        // The ball carries 0.5 kg times 6 m/s, a momentum of 3, so a solid hit costs far more than
        // 0.5 and stays clear of this threshold.
        EXPECT_EQ(Lost(head) > 0.5f, c.hurts) << Lost(head);
        EXPECT_EQ(arena.Count("sound:PlayerHit") > 0, c.hurts);
        EXPECT_EQ(arena.camera.shakes, 0) << "a light hit breaks nothing";
        if (!c.hurts) {
            EXPECT_FALSE(head.highlighted()) << "no flash either";
        }
        EXPECT_TRUE(enemy.IsAlive());
    }
}

TEST(ImpactDamageTest, DamageIsTheContactImpulseTimesTheAttackRate) {
    for (float rate : {1.0f, 2.5f}) {
        SCOPED_TRACE(rate);
        EnemyArena arena;
        arena.CreateHero({0, 0, -8});
        arena.hero->attackRate = rate;
        EnemyFacade& enemy = arena.Spawn(EnemyType::Purple, {0, 0, 0});  // sturdy: the hit breaks nothing
        BodyPart& head = *arena.Limb(enemy, kHead);
        // The probe sits on the limb's own object, so it sees the same contacts as the damage code
        // and supplies the expected value.
        auto& probe = head.gameObject().AddComponent<ImpulseProbe>();
        arena.Simulate(0.5f);
        arena.TouchDown();
        arena.ThrowAt(head.model()->transform(), 5.0f, 0.4f);
        arena.Simulate(0.3f);
        ASSERT_FALSE(probe.impulses.empty());
        float sum = 0;
        // The ball can touch more than once, and each contact costs health, so the sum is what has
        // to match.
        for (float i : probe.impulses) sum += i;
        EXPECT_GT(sum, 1.0f);
        // The tolerance is relative, a thousandth of the expected loss: with a sum of 2 and a rate
        // of 2.5 that is 5 with a margin of 0.005.
        EXPECT_NEAR(Lost(head), sum * rate, 1e-3f * sum * rate);
        EXPECT_LT(Lost(head), head.MaxHealth);
    }
}

TEST(ImpactDamageTest, OnlyTheHerosLayersHurt) {
    EnemyArena arena;
    EnemyFacade& enemy = arena.Spawn(EnemyType::Red, {0, 0, 0});
    arena.CreateHero({0, 0, -8});
    arena.Simulate(0.5f);
    arena.TouchDown();
    BodyPart& head = *arena.Limb(enemy, kHead);
    // A momentum of 48, far above that of the other throws, so an unhurt head can be put down to
    // the layer and not to a weak hit.
    GameObject& ball = arena.ThrowAt(head.model()->transform(), 12.0f, 4.0f);
    ball.layer = 0;  // scenery, not the hero
    arena.Simulate(0.3f);
    EXPECT_EQ(Lost(head), 0.0f);
    EXPECT_TRUE(enemy.IsAlive());
}

// The limb rules, with the damage window held open.
struct LimbRulesTest : ::testing::Test {
    EnemyArena arena;
    EnemyFacade* enemy = nullptr;
    // The touch is never released, so the window stays open for the whole test, and clearing the
    // log makes the counts start at zero.
    void SetUp() override {
        enemy = &arena.Spawn(EnemyType::Red, {0, 0, 0});
        arena.TouchDown();
        arena.Frame();
        arena.log.clear();
    }
    BodyPart& Limb(int type) { return *arena.Limb(*enemy, type); }
};

TEST_F(LimbRulesTest, ExactlyZeroHealthHoldsAndAnyMoreBreaks) {
    BodyPart& arm = Limb(kLeftArm);
    arm.ApplyDamage(arm.MaxHealth);
    // Exact equality is fine here: the limb loses precisely the amount it started with.
    EXPECT_EQ(arm.CurrentHealth, 0.0f);
    EXPECT_TRUE(enemy->IsAlive());
    EXPECT_EQ(arena.Count("sound:PlayerHit"), 1);
    arm.ApplyDamage(0.01f);
    EXPECT_FALSE(enemy->IsAlive()) << "the first broken limb kills";
}

TEST_F(LimbRulesTest, TheTorsoCannotBreakOnOrdinaryLevels) {
    BodyPart& torso = Limb(kBody);
    EXPECT_TRUE(std::isinf(torso.MaxHealth));
    // Subtracting a finite amount from infinity leaves infinity, so no ordinary blow can bring the
    // torso below zero.
    torso.ApplyDamage(1e6f);
    EXPECT_TRUE(enemy->IsAlive());
}

TEST_F(LimbRulesTest, BreakingTheHeadAsksForSlowMotionOtherLimbsOnlyShake) {
    struct Case {
        int type;
        int zooms;
        const char* sound;
    };
    const Case cases[] = {{kHead, 1, "sound:PlayerKillEnemyWithSlowMo"},
                          {kLeftArm, 0, "sound:PlayerKillEnemy"},
                          {kRightLeg, 0, "sound:PlayerKillEnemy"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Breaking one limb kills, so each case needs a fresh enemy, set apart along X by its limb
        // type to keep the bodies from overlapping.
        EnemyFacade& e = arena.Spawn(EnemyType::Red, {static_cast<float>(3 + c.type), 0, 0});
        arena.Frame();
        // Resets the counters in place. The scope is bound to this very object, so it must be
        // assigned to and not replaced.
        arena.camera = {};
        arena.log.clear();
        arena.Limb(e, c.type)->ApplyDamage(100.0f);
        EXPECT_EQ(arena.camera.shakes, 1);
        EXPECT_EQ(arena.camera.zooms, c.zooms);
        EXPECT_EQ(arena.Count(c.sound), 1);
        // A breaking blow plays the kill sound instead of the ordinary hit sound, not on top of
        // it.
        EXPECT_EQ(arena.Count("sound:PlayerHit"), 0);
    }
}

TEST_F(LimbRulesTest, WithTwoBreaksNeededABrokenLimbStaysHittableAndCounts) {
    arena.Damage(*enemy)._bodyPartCountForDead = 2;
    BodyPart& leg = Limb(kRightLeg);
    // Keeps the broken leg on the body so that it can be struck again.
    arena.Damage(*enemy).separateLimbOnBreak = false;
    leg.ApplyDamage(100.0f);
    EXPECT_TRUE(enemy->IsAlive());
    EXPECT_EQ(arena.camera.shakes, 1);
    // The leg is already below zero, so even a light hit counts as another break and makes up the
    // second of the two needed.
    leg.ApplyDamage(1.0f);
    EXPECT_FALSE(enemy->IsAlive());
    EXPECT_EQ(arena.camera.shakes, 2);
}

TEST_F(LimbRulesTest, EveryHitFlashesForHalfASecond) {
    // The torso is used because it does not break, so the flash is seen on a living enemy.
    BodyPart& torso = Limb(kBody);
    torso.ApplyDamage(1.0f);
    EXPECT_TRUE(torso.highlighted());
    arena.Simulate(0.4f);
    EXPECT_TRUE(torso.highlighted());
    arena.Simulate(0.2f);
    EXPECT_FALSE(torso.highlighted());
}

TEST(FirstLevelTest, EveryLimbTheTorsoToo_StartsAtTheFirstLevelHealth) {
    EnemyArena arena(/*overallLevel=*/0);
    EnemyFacade& enemy = arena.Spawn(EnemyType::Red, {0, 0, 0});
    BodyPartController& damage = arena.Damage(enemy);
    for (const Ref<BodyPart>& limb : damage.bodyParts()) {
        EXPECT_EQ(limb->CurrentHealth, damage._firstLevelHealth);
        EXPECT_EQ(limb->MaxHealth, 0.0f) << "left as it was";
    }
    arena.TouchDown();
    arena.Frame();
    // One point more than the starting health, since a limb at exactly zero still holds.
    arena.Limb(enemy, kBody)->ApplyDamage(damage._firstLevelHealth + 1);
    EXPECT_FALSE(enemy.IsAlive()) << "the torso breaks on the first level";
}

TEST(WeaponFxTest, SparksWhereTheWeaponStrikesTheChosenLayersAndConfettiForANewSkin) {
    EnemyArena arena;
    GameObject& weapon = arena.scene().CreateGameObject("Weapon");
    weapon.layer = EnemyArena::HeroLayer;
    weapon.transform().localPosition = {0, 1.0f, -1.5f};
    weapon.AddComponent<BoxCollider>(Vec3{0.1f, 0.1f, 0.8f});
    auto& body = weapon.AddComponent<Rigidbody>(RigidbodySettings{.mass = 2.0f, .useGravity = false});
    GameObject& sparksGo = arena.scene().CreateGameObject("Sparks", &weapon.transform());
    ParticleSystemSettings quiet;
    // With automatic start switched off, isPlaying turns true just when WeaponFx starts the
    // effect.
    quiet.playOnAwake = false;
    auto& sparks = sparksGo.AddComponent<ParticleSystem>(quiet);
    GameObject& confettiGo = arena.scene().CreateGameObject("Confetti", &weapon.transform());
    auto& confetti = confettiGo.AddComponent<ParticleSystem>(quiet);
    // The mask has the enemy layer's bit alone, so a strike on any other layer must not spark.
    weapon.AddComponent<WeaponFx>().Setup(&confetti, &sparks, 1u << EnemyArena::EnemyLayer);

    // A crate on another layer first: no sparks.
    GameObject& crate = arena.stage.CreateBox("Crate", {0, 1.0f, -3.0f}, {0.5f, 0.5f, 0.5f},
                                              {.mass = 5, .useGravity = false});
    // At 4 m/s the weapon can cover 1.6 m in the 0.4 s, enough to meet the crate, whose centre is
    // 1.5 m away.
    body.SetVelocity({0, 0, -4});
    arena.Simulate(0.4f);
    // Without proof of a collision, the missing sparks below would show nothing.
    ASSERT_GT(crate.GetComponent<Rigidbody>()->velocity().Length(), 0.1f) << "the weapon struck it";
    EXPECT_FALSE(sparks.isPlaying());
    arena.scene().Destroy(crate);

    EnemyFacade& enemy = arena.Spawn(EnemyType::Red, {0, 0, 0});
    arena.Frame();
    weapon.transform().localPosition = {0, 1.4f, -1.2f};
    // Transform and physics body are both moved, so they agree before the next step, and the new
    // velocity replaces what the crash left.
    body.SetPosition({0, 1.4f, -1.2f});
    body.SetVelocity({0, 0, 5});
    arena.Simulate(0.4f);
    ASSERT_TRUE(sparks.isPlaying());
    EXPECT_LT(Vec3::Distance(sparksGo.transform().position(), enemy.HipTransform()->position()), 1.2f)
        << "at the contact point";

    EXPECT_FALSE(confetti.isPlaying());
    // No time is simulated between the event and the check, so the confetti has to start during
    // the Raise call itself.
    EventManager::Raise(EventName::BuyNewSkin);
    EXPECT_TRUE(confetti.isPlaying());
}

}  // namespace
}  // namespace zb::test
