/*
 * Checks the hero's health from the saved level to the bar on screen: how the maximum is derived,
 * when damage counts, when the level fails and when the bar is visible. Most tests enter Gameplay
 * first, because damage in the other states tried here is ignored. They then act on the health
 * component and compare its number with the bar, the pulses, the raised events and the game state.
 * Expected values start from a maximum of 100 unless a test changes the level.
 */
#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/Highlight.h"
#include "src/core/EventManager.h"
#include "src/core/GameStateManager.h"
#include "src/gameplay/player/controller/PlayerController.h"
#include "src/gameplay/player/health/HealthBarUI.h"
#include "src/gameplay/player/health/PlayerHealthController.h"
#include "src/save/PrefKeys.h"
#include "src/ui/hud/GameplayScreen.h"
#include "tests/gameplay/health/HealthStage.h"
#include "tests/support/TestLabel.h"

namespace zb::test {
namespace {

using HeroHealth = HealthStage;

TEST_F(HeroHealth, TheMaximumComesFromTheHealthLevelAndHealthStartsFull) {
    struct Case {
        int hpLevel;
        int maxHealth;
    };
    // 12 holds 2.1, which a float keeps a hair below; 99 is past the table: its last row.
    for (const Case& c : {Case{1, 100}, Case{3, 120}, Case{12, 210}, Case{99, 240}}) {
        // Written before the rebuild because the new hero takes its maximum from the saved level;
        // the hero already standing would keep its old one.
        PrefKeys::HpLevel.Set(prefs, c.hpLevel);
        RebuildHero();
        EXPECT_EQ(Health().maxHealth, c.maxHealth) << "hpLevel " << c.hpLevel;
        EXPECT_EQ(Health().currentHealth, c.maxHealth);
        EXPECT_FLOAT_EQ(Bar().slider.maxValue, static_cast<float>(c.maxHealth));
        EXPECT_FLOAT_EQ(Bar().slider.normalizedValue(), 1.0f);
        EXPECT_TRUE(log.Contains("maxHealth" + std::to_string(c.maxHealth), LogLevel::Info));
    }
}

// The conversion has to absorb float error without rounding real fractions up. As a float 2.1 is
// about 2.0999999, so plain truncation of its hundredfold would give 209 where 210 is expected,
// yet 1.257 must still give 125 and not 126.
TEST_F(HeroHealth, EveryRowOfTheHealthTableGivesItsHundredfold) {
    for (const Data& row : hero->upgradeHpData.datas)
        EXPECT_EQ(PlayerHealthController::HealthFromTable(row.num), std::lround(row.num * 100.0f)) << row.num;
    EXPECT_EQ(PlayerHealthController::HealthFromTable(1.25f), 125);
    EXPECT_EQ(PlayerHealthController::HealthFromTable(1.257f), 125) << "a real fraction still truncates";
    EXPECT_EQ(PlayerHealthController::HealthFromTable(0.0f), 0);
}

struct DamageCase {
    std::vector<int> hits;
    // May be negative: health itself is not clamped at zero, only the bar is.
    int health;  // after all the hits
    int landed;  // hits that counted (a pulse each)
    bool fails;
};
// Names the case in test names.
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << test::Label("hits_", [&] {
        std::string s;
        // Joins the hits with underscores, so {40, 60} becomes 40_60_ and each case gets its own
        // readable name.
        for (int x : c.hits) s += std::to_string(x) + "_";
        return s;
    }());
}

class HeroDamage : public HealthStage, public ::testing::WithParamInterface<DamageCase> {};

// For hits of 60, 60, 60 health runs 100, 40, -20. The second hit fails the level, so the third
// finds it no longer in play: no health lost, no pulse, no second LevelFail.
TEST_P(HeroDamage, DamageDuringPlayTakesHealthAndFailsTheLevelOnceAtZeroOrBelow) {
    const DamageCase& c = GetParam();
    SetState(GameState::Gameplay);
    for (int hit : c.hits) {
        Health().ApplyDamage(hit);
        Frames(1);
    }
    EXPECT_EQ(Health().currentHealth, c.health);
    EXPECT_EQ(Pulses("ApplyDamage"), c.landed);
    EXPECT_EQ(gameState->CurrentGameState(), c.fails ? GameState::LevelFailed : GameState::Gameplay);
    EXPECT_EQ(Count(EventName::LevelFail), c.fails ? 1 : 0);
    // Divided by 100, the maximum at the starting level: 70 left gives 0.7, and -20 is raised to 0
    // first.
    EXPECT_FLOAT_EQ(Bar().slider.normalizedValue(), std::max(0, c.health) / 100.0f)
        << "the bar never runs below empty";
    EXPECT_EQ(BarShown(), !c.fails);
}

INSTANTIATE_TEST_SUITE_P(Hits, HeroDamage,
                         ::testing::Values(DamageCase{{30}, 70, 1, false},         // a scratch
                                           DamageCase{{40, 60}, 0, 2, true},       // exactly zero fails
                                           DamageCase{{60, 60, 60}, -20, 2, true}  // overshoot, then ignored
                                           ));

TEST_F(HeroHealth, DamageOutsidePlayIsIgnored) {
    for (GameState state : {GameState::MainMenu, GameState::Shop, GameState::LevelComplete}) {
        SetState(state);
        // More than full health, so a hit that got through would also fail the level and show in
        // the state check.
        Health().ApplyDamage(150);
        EXPECT_EQ(Health().currentHealth, 100) << static_cast<int>(state);
        EXPECT_EQ(gameState->CurrentGameState(), state);
    }
    // Checked after the loop, so one count covers all three states.
    EXPECT_EQ(Pulses("ApplyDamage"), 0);
    EXPECT_EQ(Count(EventName::LevelFail), 0);
}

TEST_F(HeroHealth, TheFallCheckOfTheControllerReachesTheHealth) {
    SetState(GameState::Gameplay);
    // The controller must hold the very component the other tests look at, or the damage below
    // would go somewhere else.
    ASSERT_EQ(hero->PlayerHealthController(), &Health());
    // Dealt once from full health, so the fall damage has to be at least the whole maximum to end
    // the level.
    hero->PlayerHealthController()->ApplyDamage(PlayerController::FallDamage);
    EXPECT_EQ(gameState->CurrentGameState(), GameState::LevelFailed);
}

// With 50 left, level 5 raises the maximum to 140 and AddHp fills up to it. Merely adding the 40
// gained would leave 90.
TEST_F(HeroHealth, AddHpRestoresFullHealthAtTheNewMaximum) {
    SetState(GameState::Gameplay);
    Health().ApplyDamage(50);
    hero->SetHpLevel(5);
    Health().AddHp();
    EXPECT_EQ(Health().maxHealth, 140);
    EXPECT_EQ(Health().currentHealth, 140);
    EXPECT_FLOAT_EQ(Bar().slider.maxValue, 140.0f);
    EXPECT_FLOAT_EQ(Bar().slider.normalizedValue(), 1.0f);
    EXPECT_TRUE(log.Contains("maxHealth140", LogLevel::Info));
}

TEST_F(HeroHealth, TheBarShowsOnlyWhileTheLevelIsPlayed) {
    EXPECT_FALSE(BarShown()) << "hidden from the level's load";
    SetState(GameState::Gameplay);
    EXPECT_TRUE(BarShown()) << "LevelStart";
    // Raised straight on the bus, so the bar is seen to react to the event and not to a state
    // change.
    EventManager::Raise(EventName::LevelLoaded);
    EXPECT_FALSE(BarShown()) << "LevelLoaded";
    SetState(GameState::Gameplay);

    hero->StartSlidingOnZipLine({0, 4, 2}, {0, 2, 22});
    EXPECT_FALSE(BarShown()) << "riding";
    hero->EndSlidingOnZipLine();
    EXPECT_TRUE(BarShown()) << "landed";

    SetState(GameState::LevelComplete);
    EXPECT_FALSE(BarShown()) << "LevelComplete";
    // No ride is under way here. Ending one must not by itself bring the bar back; the level has
    // to be in play too.
    hero->EndSlidingOnZipLine();
    EXPECT_FALSE(BarShown()) << "a ride that ends after the level keeps it hidden";

    // Back in play first, since damage after LevelComplete would be ignored and the bar would be
    // hidden for the wrong reason.
    SetState(GameState::Gameplay);
    Health().ApplyDamage(100);
    EXPECT_FALSE(BarShown()) << "LevelFail";
}

TEST_F(HeroHealth, TheBarFloatsAboveTheHeroAsItMoves) {
    SetState(GameState::Gameplay);
    hud->Open();
    Press({1, 0});
    Simulate(1.0f);
    const Vec3 hip = HipPosition();
    // Stops the test if the hero stayed put, because a bar that never followed would then pass the
    // position checks.
    ASSERT_GT(hip.x, 1.0f) << "the hero walked";
    const Vec3 bar = Bar().transform().position();
    EXPECT_NEAR(bar.x, hip.x, 0.1f);
    EXPECT_NEAR(bar.z, hip.z, 0.1f);
    EXPECT_NEAR(bar.y - hip.y, HealthBarUI::HeightAboveHip, 0.1f);
    EXPECT_LT(Quat::Angle(Bar().transform().rotation(), Quat::Identity()), 1.0f)
        << "no camera: the bar stays upright";
}

// The low-health limit lies somewhere from 25 up to below 40: 100 - 60 = 40 is not low, 40 - 15 =
// 25 is. Each hit is followed by a frame before the flash or the bar is read.
TEST_F(HealthStage, AHitFlashesTheHeroAndLowHealthTurnsTheBarRed) {
    SetState(GameState::Gameplay);
    Health().ApplyDamage(60);
    Frames(1);
    auto* flash = Health().gameObject().GetComponent<Highlight>();
    ASSERT_NE(flash, nullptr);
    EXPECT_TRUE(flash->highlighted());
    EXPECT_FALSE(Bar().lowHealth()) << "40 of 100 left";
    Frames(15);
    EXPECT_FALSE(flash->highlighted()) << "the flash is short";
    Health().ApplyDamage(15);
    Frames(1);
    EXPECT_TRUE(Bar().lowHealth()) << "25 of 100 left";
}

}  // namespace
}  // namespace zb::test
