/*
 * Checks that the fixed preference keys are distinct, that typed preferences fall back to their
 * defaults, and that composed keys have the exact text under which values are stored.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/prefs/Prefs.h"
#include "src/save/PrefKeys.h"

namespace zb {
namespace {

TEST(PrefKeys, EveryFixedKeyIsListedOnceWithItsDefault) {
    auto keys = PrefKeys::AllFixedKeys();
    EXPECT_EQ(keys.size(), 43u);
    // A set drops duplicates, so equal sizes prove that no two entries share a key.
    EXPECT_EQ(std::set<std::string_view>(keys.begin(), keys.end()).size(), keys.size());
    // Keys that differ only by case are different preferences.
    EXPECT_STRNE(PrefKeys::HypePackVideos.key, PrefKeys::HypePackClaimed.key);

    // Nothing is stored in it yet, so each read below returns the default.
    Prefs empty;
    struct Case {
        IntPref pref;
        int expected;
    };
    for (const Case& c :
         {Case{PrefKeys::HpLevel, 1}, Case{PrefKeys::SpeedRate, 100}, Case{PrefKeys::IsNewDay, 1},
          Case{PrefKeys::IsNewUser, 1}, Case{PrefKeys::IsMusicEnabled, 1}, Case{PrefKeys::CurrentStreak, 0},
          Case{PrefKeys::IsAdRemoved, 0}})
        EXPECT_EQ(c.pref.Get(empty), c.expected) << c.pref.key;
    EXPECT_EQ(PrefKeys::CoinCountPerRewarded.Get(empty), 0.0f);

    PrefKeys::IsUpgradeTutorShowed.SetFlag(empty, true);
    // Reading by the raw name shows that a flag is kept as the integer 1.
    EXPECT_EQ(empty.GetInt("_IsUpgradeTutorShowed"), 1);
    EXPECT_TRUE(PrefKeys::IsUpgradeTutorShowed.GetFlag(empty));
}

TEST(PrefKeys, ComposedKeys) {
    // Changing this format would orphan values already stored under the old keys.
    EXPECT_EQ(PrefKeys::ConstructionObjectPurchasedKey("Farm", "Fence"), "Farm.Fence.isPurchased");
    EXPECT_EQ(PrefKeys::NotificationId("daily", 2), "daily_2");
}

}  // namespace
}  // namespace zb
