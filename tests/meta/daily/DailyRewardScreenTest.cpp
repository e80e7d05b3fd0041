#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/core/Clock.h"
#include "src/meta/daily/DailyRewardItem.h"
#include "src/meta/daily/DailyRewardScreen.h"
#include "src/ui/RewardButton.h"
#include "src/ui/RewardButtonTimer.h"
#include "tests/ui/GameBootFixture.h"

namespace zb {
namespace {

const char* const kStart = "2026-12-25T10:00:00Z";

/// The booted game on a pinned UTC clock, loaded at a chosen level.
struct DailyReward : test::GameBoot {
    Clock clock;

    void SetUp() override {
        clock.SetUtcNow(*DateTime::ParseIsoUtc(kStart));
        world.services().Bind<Clock>(clock);
        ASSERT_TRUE(BootToMainMenu());
    }
    DailyRewardScreen& Popup() { return Find<DailyRewardScreen>(); }
    DailyRewardItem& Tile(int day) { return *Popup()._dailyRewardItems.at(size_t(day)); }
    RewardButtonTimer& Timer() { return *Popup()._rewardButton->Timer; }
    double Coins() { return save().GetCurrency(CurrencyType::Soft); }

    /// Loads the level the player sees as `level` and lets its popup (if any) settle.
    void LoadLevel(int level) {
        while (save().GameSaveData.OverallLevel + 1 < level) save().IncreaseLevel();
        const int loads = Count(EventName::LevelLoaded);
        contentLoader->LoadNextLevel();
        ASSERT_TRUE(RunUntil([&] { return Count(EventName::LevelLoaded) > loads; }));
        Seconds(0.6f);
    }
    /// Stored state as if the last claim was `hoursAgo` before the clock's now.
    void Stored(int streak, int hoursAgo) {
        prefs.SetInt("currentStreak", streak);
        prefs.SetString("lastClaimedTime", clock.UtcNow().AddSeconds(-hoursAgo * 3600).ToIsoUtc());
    }
};

// The switchboard closes the popup on every level load; the popup's own handler runs after it,
// so the popup stays open from the fourth level on (also when it was open already).
TEST_F(DailyReward, OpensAfterTheSwitchboardsCloseFromTheFourthLevelOn) {
    for (int level = 2; level <= 3; ++level) {
        LoadLevel(level);
        EXPECT_FALSE(Popup().Opened()) << level;
    }
    LoadLevel(4);
    EXPECT_TRUE(Popup().Opened());
    screens.clear();
    LoadLevel(4);
    EXPECT_TRUE(Popup().Opened());
    const auto close = std::find(screens.begin(), screens.end(), "-DailyRewardScreen");
    const auto open = std::find(screens.begin(), screens.end(), "+DailyRewardScreen");
    ASSERT_NE(open, screens.end());
    EXPECT_LT(close, open);
    EXPECT_EQ(std::find(open, screens.end(), "-DailyRewardScreen"), screens.end());
    // A first-time player: day 1 is on offer and nothing is marked taken.
    for (int day = 0; day < 7; ++day) EXPECT_FALSE(Tile(day).taken()) << day;
    EXPECT_EQ(Tile(0)._dayTitle1->text, "DAY 1");
    EXPECT_EQ(Tile(0)._baseRewardTitle->text, "+100");
}

// What the video pays on top of the claim is what the button showed when it was tapped, also when
// the video takes longer than the countdown had left.
TEST_F(DailyReward, TheMultiplierPaidIsTheOneShownAtTheTap) {
    const struct {
        float tapAfter;   // seconds after the claim
        float videoTakes; // seconds the video plays
        const char* shown;
        int extraTimes;
    } cases[] = {{0.1f, 0.1f, "x5", 4}, {2.1f, 3.0f, "x3", 2}, {5.0f, 0.1f, "x2", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        prefs.DeleteKey("lastClaimedTime");
        prefs.SetInt("currentStreak", 0);
        LoadLevel(4);
        ASSERT_TRUE(Popup().Opened());
        const double before = Coins();
        int paidDuringClaim = -1;
        GameSaveManager::SetWalletObserver([&](const char*, double, double) {
            // The claim is on record, and written, before the coins arrive.
            if (paidDuringClaim < 0) paidDuringClaim = prefs.GetInt("currentStreak") * (prefs.dirty() ? -10 : 1);
        });
        Popup()._claimButton->Press();
        GameSaveManager::SetWalletObserver({});
        EXPECT_EQ(paidDuringClaim, 1);
        EXPECT_EQ(prefs.GetString("lastClaimedTime"), clock.UtcNow().ToIsoUtc());
        EXPECT_DOUBLE_EQ(Coins(), before + 100);
        EXPECT_TRUE(Tile(0).taken());

        Seconds(c.tapAfter);
        EXPECT_EQ(Popup()._rewardButton->Button->gameObject().GetComponentInChildren<Text>()->text, c.shown);
        const size_t videos = channel.videoRequests().size();
        Popup()._rewardButton->Button->Press();
        ASSERT_EQ(channel.videoRequests().size(), videos + 1);
        EXPECT_EQ(channel.videoRequests().back().title, "sign_mfzs");
        Seconds(c.videoTakes);
        EXPECT_EQ(Popup()._rewardButton->Button->gameObject().GetComponentInChildren<Text>()->text, c.shown);
        channel.CompleteLastVideo();
        Frames(2);
        EXPECT_DOUBLE_EQ(Coins(), before + 100 + 100 * c.extraTimes);
        Seconds(2.6f);
        EXPECT_FALSE(Popup().Opened());
    }
}

TEST_F(DailyReward, WithThreeDaysTakenTheFourthDayIsPaid) {
    Stored(3, 25);
    LoadLevel(4);
    ASSERT_TRUE(Popup().Opened());
    for (int day = 0; day < 7; ++day) EXPECT_EQ(Tile(day).taken(), day < 3) << day;
    const double before = Coins();
    Popup()._claimButton->Press();
    EXPECT_DOUBLE_EQ(Coins(), before + 400);
    EXPECT_EQ(prefs.GetInt("currentStreak"), 4);
}

// Day 2 offers a weapon the player does not own; claimed, it is worn, and the popup closes by
// itself three seconds later without the multiply offer. Owning every weapon pays day 2's coins.
TEST_F(DailyReward, ASkinDayGivesAnUnownedSkinOrElseTheDaysCoins) {
    Stored(1, 30);
    LoadLevel(4);
    ASSERT_TRUE(Tile(1).showsSkin());
    const auto* offered = std::get_if<SkinRewardData>(&Popup()._currentRewardData);
    ASSERT_TRUE(offered && offered->SkinID);
    const int id = *offered->SkinID;
    EXPECT_EQ(save().GetSkinDataSaveByID(id, SkinType::Weapon)->SkinState, SkinState::Lock);
    const double before = Coins();
    Popup()._claimButton->Press();
    EXPECT_EQ(save().GameSaveData.CurrentWeaponID, id);
    EXPECT_EQ(save().GetSkinDataSaveByID(id, SkinType::Weapon)->SkinState, SkinState::Use);
    EXPECT_EQ(Coins(), before);
    Seconds(2.5f);
    EXPECT_TRUE(Popup().Opened());
    EXPECT_FALSE(Popup()._rewardButton->Button->interactable);
    Seconds(0.7f);
    EXPECT_FALSE(Popup().Opened());
    EXPECT_EQ(channel.videoRequests().size(), 0u);

    auto weapons = save().GetDataSaveByType(SkinType::Weapon);
    for (SkinDataSave& s : *weapons)
        if (s.SkinState == SkinState::Lock) s.SkinState = SkinState::Unlock;
    Stored(1, 30);
    LoadLevel(4);
    ASSERT_FALSE(Tile(1).showsSkin());
    const double coins = Coins();
    Popup()._claimButton->Press();
    EXPECT_DOUBLE_EQ(Coins(), coins + 200);
}

TEST_F(DailyReward, ClosingWithoutClaimingBringsItBackNextLoadAndAClaimKeepsItAwayForADay) {
    LoadLevel(4);
    Popup()._rejectButton->Press();
    Seconds(1);
    EXPECT_FALSE(Popup().Opened());
    LoadLevel(4);
    ASSERT_TRUE(Popup().Opened());
    Popup()._claimButton->Press();
    Seconds(4);
    clock.Advance(23 * 3600);
    LoadLevel(4);
    EXPECT_FALSE(Popup().Opened());
    clock.Advance(3600);
    LoadLevel(4);
    EXPECT_TRUE(Popup().Opened());
}

}  // namespace
}  // namespace zb
