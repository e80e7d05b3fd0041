/*
 * Checks the video-paid packs of the InAppScreen on a pinned clock: the daily packs, an outfit
 * set, the pack that opens every skin, and the service's direct grant. A button press requests a
 * video, and the reward comes when the test completes that request, so requests can overlap or
 * arrive late. Set progress is shared with the gem shop, so videos watched there count here, and a
 * set must pay once whichever screen reports the videos.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/core/Clock.h"
#include "src/meta/packs/InAppButton.h"
#include "src/meta/packs/InAppPurchaseService.h"
#include "src/meta/packs/InAppScreen.h"
#include "src/meta/packs/SkinSets.h"
#include "src/meta/shops/PremiumShopController.h"
#include "src/meta/shops/PremiumShopSetRewardButton.h"
#include "src/meta/shops/ShopPremiumScreen.h"
#include "src/save/PrefKeys.h"
#include "tests/meta/ShopsBoot.h"

namespace zb::test {
namespace {

struct Packs : ShopsBoot {
    Clock clock;
    void SetUp() override {
        // Eight hours ahead of UTC, so local midnight and UTC midnight differ.
        clock.SetUtcOffsetSeconds(8 * 3600);
        // Local time, two seconds before midnight; in UTC it is 15:59:58 on the same day. The
        // clock is bound before the boot so that the game starts on it.
        clock.SetNow({2026, 12, 25, 23, 59, 58});
        world.services().Bind<Clock>(clock);
        ShopsBoot::SetUp();
        screen().Open();
        Frames(2);
    }
    InAppScreen& screen() { return Find<InAppScreen>(); }
    InAppButton& pack(InAppProductIds id) { return *screen().ButtonOf(id); }
    bool Watch(InAppButton& b) {
        b.button->Press();
        return channel.CompleteLastVideo();
    }
    void Tick(int seconds) {
        clock.Advance(seconds);
        Frames(1);
    }
};

struct DailyCase {
    const char* name;
    InAppProductIds product;
    CurrencyType currency;
    double amount;
    // GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
    // struct.
    friend void PrintTo(const DailyCase& c, std::ostream* os) { *os << c.name; }
};
// Names the case in test names.
class DailyPacks : public Packs, public ::testing::WithParamInterface<DailyCase> {};

TEST_P(DailyPacks, AClaimAtTwoSecondsToMidnightPaysOnceAndReturnsAtLocalMidnight) {
    const DailyCase& c = GetParam();
    InAppButton& daily = pack(c.product);
    const double before = save().GetCurrency(c.currency);
    daily.button->Press();
    daily.button->Press();  // two requests before either video ends
    ASSERT_EQ(channel.videoRequests().size(), 2u);
    ASSERT_TRUE(channel.CompleteVideo(0));
    // The second video ends after the day is already claimed, so it adds nothing: for coins the
    // balance is up 2000, not 4000.
    ASSERT_TRUE(channel.CompleteVideo(1));
    EXPECT_DOUBLE_EQ(save().GetCurrency(c.currency), before + c.amount) << "one claim a day";
    EXPECT_TRUE(daily.Claimed());
    EXPECT_FALSE(daily.button->interactable);
    Tick(1);  // 23:59:59
    EXPECT_FALSE(daily.button->interactable);
    // The boundary counts as the new day: the button is back at 00:00:00 exactly, not a second
    // later.
    Tick(1);  // 00:00:00 local
    EXPECT_TRUE(daily.button->interactable);
    EXPECT_FALSE(daily.Claimed());
    ASSERT_TRUE(Watch(daily));
    EXPECT_DOUBLE_EQ(save().GetCurrency(c.currency), before + 2 * c.amount) << "a new day, a new claim";
}

INSTANTIATE_TEST_SUITE_P(
    Packs, DailyPacks,
    ::testing::Values(DailyCase{"Coins", InAppProductIds::dailycoins, CurrencyType::Soft, 2000},
                      DailyCase{"Gems", InAppProductIds::dailygems, CurrencyType::Hard, 200}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Packs, TheStampIsTheComingLocalMidnightAndAnOlderLocalStampStillCounts) {
    ASSERT_TRUE(Watch(pack(InAppProductIds::dailycoins)));
    // The midnight that starts 26 December at UTC+8 is 16:00 on the 25th in UTC.
    EXPECT_EQ(prefs.GetString(PrefKeys::NextDayTime.key), "2026-12-25T16:00:00Z");
    // A claim stored by an older build: the claim day's 23:59:59, local, invariant form.
    PrefKeys::DailyGemsClaimed.SetFlag(prefs, true);
    // The text carries no zone. Read as local time it lies one second ahead of the clock, so the
    // pack is still closed, and after Tick(2) it is one second past.
    prefs.SetString(PrefKeys::NextDayGenTime.key, "12/25/2026 23:59:59");
    // The prefs were changed behind the open screen, so it is reopened before its button is
    // checked.
    screen().Close();
    screen().Open();
    EXPECT_FALSE(pack(InAppProductIds::dailygems).button->interactable);
    Tick(2);
    EXPECT_TRUE(pack(InAppProductIds::dailygems).button->interactable);
}

TEST_F(Packs, TheLastVideoOfASetPaysItsCoinsAndOutfitOnceWhereverTheVideosWereWatched) {
    const SkinSet& hell = *SkinSets::Find(InAppProductIds::hellpack);
    // Two videos in the gem shop, the last one here: one counter.
    PremiumShopSetRewardButton* setButton = nullptr;
    // Matches by address: the button and Find point at the same SkinSet entry.
    for (const auto& b : Find<ShopPremiumScreen>()._shopController->premiumShopSetRewardButtons)
        if (b->set == &hell) setButton = b.get();
    ASSERT_NE(setButton, nullptr);
    // Starts at 1 to stop one video short: with three needed, two are watched, hence the 2/3
    // below.
    for (int i = 1; i < hell.videosNeeded; ++i) {
        setButton->GetSetPack();
        ASSERT_TRUE(channel.CompleteLastVideo());
    }
    InAppButton& button = pack(InAppProductIds::hellpack);
    button.UpdateUI();
    EXPECT_EQ(button.costText->text, "2/3");
    const double coins = Coins();
    ASSERT_TRUE(Watch(button));
    EXPECT_DOUBLE_EQ(Coins(), coins + InAppButton::SetCoins);
    const GameSaveData& d = save().GameSaveData;
    EXPECT_EQ((std::vector<int>{d.CurrentWeaponID, d.CurrentBodyFormID, d.CurrentHatID, d.CurrentMaterialID}),
              (std::vector<int>{hell.weapon, hell.bodyForm, hell.hat, hell.material}));
    EXPECT_EQ(button.costText->text, "3/3");
    EXPECT_FALSE(button.button->interactable);
    EXPECT_TRUE(button.purchasedObjects.front()->activeSelf());
    // A late video of the same set, from either screen, pays nothing more.
    setButton->IncreaseCountViewRewardComplete();
    button.ProcessPurchase("hellpack");
    EXPECT_DOUBLE_EQ(Coins(), coins + InAppButton::SetCoins);
    // The gem shop sends a rare event when it unlocks a set itself. This set was finished on the
    // packs screen, so even a single event would mean a second unlock.
    EXPECT_TRUE(Stats("rare").empty()) << "the gem shop's unlock did not run a second time";
}

TEST_F(Packs, FiveVideosUnlockEverySkin) {
    InAppButton& all = pack(InAppProductIds::allskins);
    for (int i = 0; i < all.allSkinMaxCount; ++i) ASSERT_TRUE(Watch(all));
    EXPECT_TRUE(all.Claimed());
    for (SkinType type : {SkinType::Weapon, SkinType::BodyForm, SkinType::Hat, SkinType::Material}) {
        const auto saved = save().GetDataSaveByType(type);
        for (const SkinDataSave& s : *saved) EXPECT_NE(s.SkinState, SkinState::Lock);
    }
}

TEST_F(Packs, NoButtonReachesTheStoresDirectGrant) {
    // Six rounds exceed the five videos of the all-skins pack. The check before each press skips a
    // button once its claim has disabled it.
    for (const Ref<InAppButton>& b : screen().appList)
        for (int i = 0; i < 6; ++i)
            if (b->button->interactable) Watch(*b);
    EXPECT_FALSE(log.Contains("purchased"));
    EXPECT_EQ(Count(EventName::PurchaseComplete), 0);

    // The service itself grants what a store purchase would.
    auto& service = project->container().Resolve<InAppPurchaseService>();
    const double coins = Coins();
    // An unknown id is ignored without an event; a known one pays at once, with no video.
    service.ProcessPurchase("not-a-pack");
    EXPECT_EQ(Count(EventName::PurchaseComplete), 0);
    service.ProcessPurchase("dailycoins");
    EXPECT_DOUBLE_EQ(Coins(), coins + InAppPurchaseService::DailyCoins);
    EXPECT_EQ(Count(EventName::PurchaseComplete), 1);
    EXPECT_TRUE(log.Contains("Product: dailycoins purchased"));
}

}  // namespace
}  // namespace zb::test
