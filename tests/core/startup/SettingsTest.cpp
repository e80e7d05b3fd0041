/*
 * Checks how Settings keeps the vibration and sound switches and the first start date in Prefs.
 * Load fills static flags from the store, so a test plays an app restart by calling Reset and
 * loading again with the same Prefs object.
 */
#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "src/core/startup/Settings.h"

namespace zb {
namespace {

struct SettingsTest : ::testing::Test {
    Prefs prefs;
    // The flags are static and would otherwise leak from one test into the next.
    SettingsTest() { Settings::Reset(); }
    ~SettingsTest() override { Settings::Reset(); }
};

TEST_F(SettingsTest, FirstRunSwitchesBothOnAndStampsTheDateOnce) {
    Settings::Load(prefs, {2024, 5, 1, 9, 30, 15});
    EXPECT_TRUE(Settings::isLoad);
    EXPECT_TRUE(Settings::IsFirstRun);
    EXPECT_EQ(prefs.GetInt("vibro"), 1);
    EXPECT_EQ(prefs.GetInt("sound"), 1);
    EXPECT_EQ(Settings::GetStartGameDate(prefs), (DateTime{2024, 5, 1, 9, 30, 15}));

    // Drops the flags but not the stored keys, as a restart would.
    Settings::Reset();
    Settings::Load(prefs, {2024, 6, 2, 10, 0, 0});
    EXPECT_FALSE(Settings::IsFirstRun);
    EXPECT_EQ(Settings::GetStartGameDate(prefs), (DateTime{2024, 5, 1, 9, 30, 15}));
}

TEST_F(SettingsTest, LosingOneSwitchCountsAsFirstRunButKeepsTheFirstDate) {
    Settings::Load(prefs, {2024, 5, 1, 9, 30, 15});
    // One missing switch is enough for a first run, yet the stored stamp from 2024 must survive
    // the load in 2025.
    prefs.DeleteKey("sound");
    Settings::Reset();
    Settings::Load(prefs, {2025, 1, 1, 0, 0, 0});
    EXPECT_TRUE(Settings::IsFirstRun);
    EXPECT_EQ(prefs.GetInt("sound"), 1);
    EXPECT_EQ(Settings::GetStartGameDate(prefs), (DateTime{2024, 5, 1, 9, 30, 15}));
}

TEST_F(SettingsTest, StoredSwitchesAreReadNonZeroMeaningOn) {
    prefs.SetInt("vibro", 0);
    // 5 stands for any non-zero value.
    prefs.SetInt("sound", 5);
    Settings::Load(prefs, {2024, 5, 1, 0, 0, 0});
    EXPECT_FALSE(Settings::VibrationIsActive());
    EXPECT_TRUE(Settings::SoundIsActive());
    Settings::SetVibrationIsActive(true);
    Settings::SetSoundIsActive(false);
    EXPECT_EQ(prefs.GetInt("vibro"), 1);
    EXPECT_EQ(prefs.GetInt("sound"), 0);
}

TEST_F(SettingsTest, MissingOrUnreadableStartDateIsTheEarliestDate) {
    EXPECT_EQ(Settings::GetStartGameDate(prefs), DateTime{});
    // Empty, not a date, month and day out of range, and a date without its time.
    for (const char* bad : {"", "yesterday", "13/40/2024 10:00:00", "05/01/2024"}) {
        prefs.SetString("start_game_stamp", bad);
        EXPECT_EQ(Settings::GetStartGameDate(prefs), DateTime{}) << bad;
    }
}

}  // namespace
}  // namespace zb
