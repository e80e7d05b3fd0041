#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "src/core/GameStateManager.h"
#include "src/gameplay/enemies/BodyPart.h"
#include "src/gameplay/enemies/BodyPartController.h"
#include "src/gameplay/enemies/RagdollCollider.h"
#include "src/gameplay/player/CopyLimb.h"
#include "src/gameplay/player/controller/PlayerController.h"
#include "src/gameplay/player/health/PlayerHealthController.h"
#include "tests/ui/hub/HubFixture.h"

namespace zb {
namespace {

// The first level played for real with upgrade levels already bought.
struct UpgradedHero : test::HubBoot {
    PlayerController& hero() { return Find<PlayerController>(); }
};

TEST_F(UpgradedHero, AtHealthLevel3TheHeroHasTheTablesHealth) {
    prefs.SetInt("hpLevel", 3);
    ASSERT_TRUE(StartAtLevel(1));
    const float num = hero().upgradeHpData.GetData(3).num;
    ASSERT_GT(num, 1.0f);
    auto& health = Find<PlayerHealthController>();
    EXPECT_EQ(health.maxHealth, PlayerHealthController::HealthFromTable(num));
    EXPECT_EQ(health.currentHealth, health.maxHealth);
}

struct Impact {
    int attackLevel;
    bool breaks;
};

void PrintTo(const Impact& i, std::ostream* os) {
    *os << "attack level " << i.attackLevel;
}

struct AttackLevel : UpgradedHero, ::testing::WithParamInterface<Impact> {};

// One and the same hit on an enemy's arm, a little stronger than the arm can take once scaled by
// the attack rate of level 3 and a little weaker than it at level 1.
TEST_P(AttackLevel, TheSameImpactBreaksALimbOnlyWithTheRaisedAttackRate) {
    prefs.SetInt("attackLevel", GetParam().attackLevel);
    ASSERT_TRUE(StartAtLevel(1));
    const Vec2 stick{input.screenSize().x * 0.5f, input.screenSize().y * 0.3f};
    input.FeedTouchDown(stick);  // held: the level starts and the damage window opens
    Frames(2);
    ASSERT_EQ(gameState().CurrentGameState(), GameState::Gameplay);
    EXPECT_FLOAT_EQ(hero().attackRate, hero().upgradeAttackData.GetData(GetParam().attackLevel).num);

    BodyPart* arm = nullptr;
    for (BodyPart* part : world.FindObjectsOfType<BodyPart>())
        if (part->BodyPartType == BodyPartType::LeftArm && !part->ragdollColliders().empty() &&
            part->BodyPartController() && part->BodyPartController()->IsEnableApplyDamage() &&
            part->CurrentHealth > 0)
            arm = part;
    ASSERT_NE(arm, nullptr) << "an awake enemy with its damage window open";
    RagdollCollider& target = *arm->ragdollColliders().front();
    // A limb of the hero's physical body (the layers an enemy limb is hurt by).
    CopyLimb* limb = nullptr;
    for (CopyLimb* l : world.FindObjectsOfType<CopyLimb>())
        if (target.applyDamageLayers() & (1u << l->gameObject().layer) &&
            l->gameObject().GetComponent<Collider>())
            limb = l;
    ASSERT_NE(limb, nullptr);

    const float between =
        (hero().upgradeAttackData.GetData(1).num + hero().upgradeAttackData.GetData(3).num) / 2;
    Collision hit;
    hit.gameObject = &limb->gameObject();
    hit.collider = limb->gameObject().GetComponent<Collider>();
    hit.thisCollider = target.gameObject().GetComponent<Collider>();
    hit.impulse = {arm->CurrentHealth / between, 0, 0};
    target.OnCollisionEnter(hit);
    Frames(1);
    EXPECT_EQ(arm->CurrentHealth < 0, GetParam().breaks) << arm->CurrentHealth;
    EXPECT_EQ(arm->separated(), GetParam().breaks);
    input.FeedTouchUp(stick);
}

INSTANTIATE_TEST_SUITE_P(Hub, AttackLevel, ::testing::Values(Impact{1, false}, Impact{3, true}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.attackLevel); });

}  // namespace
}  // namespace zb
