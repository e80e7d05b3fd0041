/*
 * Checks a med kit from its resting spin to what happens when the hero takes it: healing, pulse,
 * particles, screen flash and the flight away. The tests place a kit out of reach, note the hip
 * position, slide the kit under the hero and then compare health and effects. Healing depends on
 * the game state, while the flash and the consumption do not, which the parameterised suite shows
 * for a level that has ended.
 */
#include <cmath>
#include <ostream>

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "src/core/GameStateManager.h"
#include "src/gameplay/GameLayers.h"
#include "src/gameplay/player/controller/PlayerController.h"
#include "src/gameplay/player/health/HealVignette.h"
#include "src/gameplay/player/health/HealthBarUI.h"
#include "src/gameplay/player/health/MedKit.h"
#include "src/gameplay/player/health/PlayerHealthController.h"
#include "src/gameplay/player/health/PlayerTrigger.h"
#include "tests/gameplay/health/HealthStage.h"

namespace zb::test {
namespace {

using MedKits = HealthStage;

TEST_F(MedKits, AMedKitIsAVisibleSpinningTriggerOnTheItemLayer) {
    MedKit& kit = PlaceMedKit();
    Collider* trigger = kit.gameObject().GetComponent<Collider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger());
    EXPECT_EQ(kit.gameObject().layer, GameLayers::Item);
    EXPECT_GE(kit.gameObject().GetComponentsInChildren<MeshRenderer>().size(), 2u) << "a case and a cross";
    const float yaw = kit.transform().eulerAngles().y;
    Simulate(0.5f);
    // Adding 360 before the remainder handles a wrap past zero: from 350 to 35 degrees gives 35 -
    // 350 + 360 = 45, and from 10 to 55 gives 405, which also comes back to 45.
    float turned = std::fmod(kit.transform().eulerAngles().y - yaw + 360.0f, 360.0f);
    EXPECT_NEAR(turned, 45.0f, 1.0f) << "90 degrees a second";
}

// Health goes 100 - 70 = 30, then 30 + 30 = 60 with the small kit. More than one heal from the
// several overlapping limbs would show as 90 or more.
TEST_F(MedKits, AKitTakenDuringPlayHealsOnceUpToTheMaximum) {
    SetState(GameState::Gameplay);
    Health().ApplyDamage(70);
    MedKit& small = PlaceMedKit({4, 0, 0});
    small.HealthCount = 30;
    Frames(30);
    EXPECT_TRUE(small.available()) << "out of reach";
    EXPECT_EQ(Health().currentHealth, 30);

    const Vec3 hip = HipPosition();
    PutUnderHero(small);
    EXPECT_EQ(Health().currentHealth, 60) << "every limb in the kit, one heal";
    EXPECT_EQ(Pulses("KeepMedKit"), 1);
    EXPECT_TRUE(HealFx().isPlaying());
    ExpectConsumed(small, hip);

    // Keeps its default HealthCount, which must be at least 40 for the step from 60 to reach the
    // cap.
    MedKit& big = PlaceMedKit({-4, 0, 0});
    PutUnderHero(big);
    EXPECT_EQ(Health().currentHealth, 100) << "never above the maximum";
    EXPECT_FLOAT_EQ(Bar().slider.normalizedValue(), 1.0f);
}

TEST_F(MedKits, AKitAtFullHealthRestoresNothingButFlashesAndIsConsumed) {
    SetState(GameState::Gameplay);
    MedKit& kit = PlaceMedKit();
    const Vec3 hip = HipPosition();
    PutUnderHero(kit);
    EXPECT_EQ(Health().currentHealth, 100);
    EXPECT_TRUE(HealFx().isPlaying());
    EXPECT_TRUE(vignette->_vignette->enabled());
    // Also uses up the kit's flight time plus 0.05 s, and the flash timing below starts from
    // there.
    ExpectConsumed(kit, hip);

    // The flash: full about half a second after the kit was taken, gone after one, and nothing
    // is drawn afterwards.
    Simulate(0.1f);
    EXPECT_GT(vignette->opacity(), 0.9f);
    Simulate(HealVignette::FadeOutSeconds + 0.1f);
    EXPECT_FLOAT_EQ(vignette->opacity(), 0.0f);
    EXPECT_FALSE(vignette->_vignette->enabled());
    EXPECT_FALSE(vignette->_vignette->raycastTarget) << "the flash never takes the joystick's touch";

    PutUnderHero(kit);
    EXPECT_FALSE(vignette->_vignette->enabled()) << "a taken kit is not taken again";
}

// How the level ended; its own type, so its name in test names is this file's alone.
struct LevelEnd {
    GameState state;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LevelEnd.
void PrintTo(const LevelEnd& e, std::ostream* os) {
    *os << ToString(e.state);
}

class KitAfterTheLevel : public HealthStage, public ::testing::WithParamInterface<LevelEnd> {};

// Health is 60 after the first hit. The failed case gets there through a further 100 damage,
// leaving -40, instead of having its state set; the complete case keeps 60. Either value must
// survive the kit unchanged.
TEST_P(KitAfterTheLevel, IsConsumedAndFlashesWithoutHealing) {
    SetState(GameState::Gameplay);
    Health().ApplyDamage(40);
    if (GetParam().state == GameState::LevelFailed)
        Health().ApplyDamage(100);
    else
        SetState(GetParam().state);
    const int health = Health().currentHealth;
    Frames(30);

    MedKit& kit = PlaceMedKit();
    const Vec3 hip = HipPosition();
    PutUnderHero(kit);
    EXPECT_EQ(Health().currentHealth, health);
    // The pulse belongs to the heal, so its absence shows that no heal was attempted, not merely
    // that the number stayed the same.
    EXPECT_EQ(Pulses("KeepMedKit"), 0);
    EXPECT_TRUE(vignette->_vignette->enabled()) << "the screen still flashes";
    ExpectConsumed(kit, hip);
}

INSTANTIATE_TEST_SUITE_P(Ends, KitAfterTheLevel,
                         ::testing::Values(LevelEnd{GameState::LevelComplete},
                                           LevelEnd{GameState::LevelFailed}));

// The crate starts 3 units above the kit and has a second to fall through the trigger, so the kit
// does meet a body that is not the hero's.
TEST_F(MedKits, OnlyTheHerosBodyTakesAKit) {
    SetState(GameState::Gameplay);
    MedKit& kit = PlaceMedKit({4, 0, 0});
    stage.CreateBox("Crate", kit.transform().position() + Vec3{0, 3, 0}, {0.5f, 0.5f, 0.5f});
    Simulate(1.0f);
    EXPECT_TRUE(kit.available()) << "a crate fell through it";
    EXPECT_FALSE(vignette->_vignette->enabled());
}

}  // namespace
}  // namespace zb::test
