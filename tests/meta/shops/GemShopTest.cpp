/*
 * Plays the gem shop in the booted game: sets earned by videos, rare skins bought with gems, and
 * the offers that pay coins or gems for a video. Video counts, claimed flags and the gem offer's
 * amount are stored in the prefs, and a test may plant a value there before the shop opens.
 * Opening the shop and each currency change refresh it, and a refresh can itself unlock a set
 * whose count has reached its goal. The set tests therefore check that the unlock and its event
 * come once, however often the shop refreshes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/text/Concat.h"
#include "engine/ui/Text.h"
#include "src/meta/packs/SkinSets.h"
#include "src/meta/shops/PremiumShopController.h"
#include "src/meta/shops/PremiumShopItem.h"
#include "src/meta/shops/PremiumShopSetRewardButton.h"
#include "src/meta/shops/ShopPremiumScreen.h"
#include "src/meta/shops/ShopReward.h"
#include "src/meta/shops/ShopSkinScreen.h"
#include "src/save/PrefKeys.h"
#include "tests/meta/ShopsBoot.h"

namespace zb::test {
namespace {

struct GemShop : ShopsBoot {
    ShopPremiumScreen& screen() { return Find<ShopPremiumScreen>(); }
    PremiumShopController& controller() { return *screen()._shopController; }
    PremiumShopSetRewardButton& setButton(InAppProductIds product) {
        for (const Ref<PremiumShopSetRewardButton>& b : controller().premiumShopSetRewardButtons)
            if (b->set->product == product) return *b;
        ADD_FAILURE() << "no set button";
        // The failure is already recorded; the first button is returned only so that the reference
        // is valid and the test can run on.
        return *controller().premiumShopSetRewardButtons.front();
    }
    void OpenShop() {
        facade().OpenShopPremiumScreen();
        Frames(2);
    }
    /// Presses and watches one video to its end.
    void WatchFor(const std::function<void()>& press) {
        press();
        ASSERT_TRUE(channel.CompleteLastVideo());
        Frames(1);
    }
    // The order is weapon, body form, hat, material; expected lists must follow it.
    std::vector<int> Worn() {
        const GameSaveData& d = save().GameSaveData;
        return {d.CurrentWeaponID, d.CurrentBodyFormID, d.CurrentHatID, d.CurrentMaterialID};
    }
};

TEST_F(GemShop, TheLastVideoOfASetUnlocksAndEquipsItOnce) {
    const SkinSet& hype = *SkinSets::Find(InAppProductIds::hypepack);
    OpenShop();
    PremiumShopSetRewardButton& button = setButton(InAppProductIds::hypepack);
    for (int i = 1; i < hype.videosNeeded; ++i) WatchFor([&] { button.GetSetPack(); });
    EXPECT_EQ(button._title->text,
              std::to_string(hype.videosNeeded - 1) + "/" + std::to_string(hype.videosNeeded));
    EXPECT_FALSE(PrefKeys::HypePackClaimed.GetFlag(prefs));
    WatchFor([&] { button.GetSetPack(); });
    EXPECT_TRUE(PrefKeys::HypePackClaimed.GetFlag(prefs));
    EXPECT_EQ(Worn(), (std::vector<int>{hype.weapon, hype.bodyForm, hype.hat, hype.material}));
    EXPECT_TRUE(button._use->activeSelf());

    // Later refreshes (every currency change, reopening) neither re-equip it nor resend its event.
    save().UseSkin(0, SkinType::Weapon);
    // Weapon 0 replaced the set's weapon first, so a refresh that equipped the set again would
    // show in CurrentWeaponID.
    save().AddCurrency(CurrencyType::Hard, 5);
    facade().OpenMainMenuScreen();
    OpenShop();
    EXPECT_EQ(save().GameSaveData.CurrentWeaponID, 0);
    EXPECT_EQ(Stats("rare"), std::vector<std::string>{"suit=HypePack"});
    EXPECT_EQ(PrefKeys::HypePackVideos.Get(prefs), hype.videosNeeded);
}

TEST_F(GemShop, ACountPastItsGoalStillUnlocksTheSetOnce) {
    PrefKeys::HellPackVideos.Set(prefs, 7);  // an older build counted on past the goal
    OpenShop();
    // No video is watched here; opening the shop and this change are refreshes enough to turn a
    // count of 7 into the unlock.
    save().AddCurrency(CurrencyType::Hard, 1);
    const SkinSet& hell = *SkinSets::Find(InAppProductIds::hellpack);
    EXPECT_TRUE(PrefKeys::HellPackClaimed.GetFlag(prefs));
    EXPECT_EQ(Worn(), (std::vector<int>{hell.weapon, hell.bodyForm, hell.hat, hell.material}));
    EXPECT_EQ(Stats("rare"), std::vector<std::string>{"suit=HellPack"});
    EXPECT_EQ(setButton(InAppProductIds::hellpack)._title->text, "3/3");
}

TEST_F(GemShop, ARareSkinCostsItsGemPriceAndIsRefusedWhenShort) {
    OpenShop();
    PremiumShopItem& item = *controller()._shopItems.front();
    const double price = item.Skin()->Price;
    // One gem short: the purchase must change neither the skin nor the balance. With the exact
    // price it goes through, equips the skin and leaves 0.
    SetGems(price - 1);
    item.BuyClick();
    EXPECT_EQ(StateOf(item._skinType, item._id), SkinState::Lock);
    EXPECT_DOUBLE_EQ(Gems(), price - 1);
    SetGems(price);
    item.BuyClick();
    EXPECT_EQ(StateOf(item._skinType, item._id), SkinState::Use);
    EXPECT_DOUBLE_EQ(Gems(), 0);
    EXPECT_EQ(Stats("rare"), std::vector<std::string>{"rareskin=" + std::to_string(item._id)});
}

// What the free-coin and free-gem offers pay for successive videos under each growth rule.
struct GrowthCase {
    const char* name;
    int mode;
    std::vector<double> coins;
    std::vector<double> gems;
    friend void PrintTo(const GrowthCase& c, std::ostream* os) { *os << c.name; }
};
// Names the case in test names.
class FreeCurrency : public GemShop, public ::testing::WithParamInterface<GrowthCase> {};

TEST_P(FreeCurrency, EachVideoPaysTheOfferAndGrowsItByTheRuleUpToTheCap) {
    const GrowthCase& c = GetParam();
    RemoteConfigs::ShopReward = c.mode;
    SetCoins(0);
    SetGems(0);
    facade().OpenShopSkinScreen();
    Frames(2);
    ShopReward& coinOffer = *Find<ShopSkinScreen>()._shopReward;
    std::vector<double> paid;
    for (size_t i = 0; i < c.coins.size(); ++i) {
        const double before = Coins();
        WatchFor([&] { coinOffer.GetFreeCoinsRewardCall(); });
        paid.push_back(Coins() - before);
    }
    EXPECT_EQ(paid, c.coins);
    facade().OpenMainMenuScreen();
    OpenShop();
    ShopReward& gemOffer = *screen()._shopReward;
    paid.clear();
    for (size_t i = 0; i < c.gems.size(); ++i) {
        const double before = Gems();
        WatchFor([&] { gemOffer.GetFreeGemsRewardCall(); });
        paid.push_back(Gems() - before);
    }
    EXPECT_EQ(paid, c.gems);
    // The field already holds the next payment, so after AddBase pays 50, 100 and 150 the text
    // reads +200. The cast drops the decimals that to_string would print for a floating-point
    // value.
    EXPECT_EQ(gemOffer._gemsRewardButtonText->text,
              Concat("+", std::to_string(static_cast<long long>(gemOffer._gemCountPerRewarded))));
}

// Doubling runs from 500 to 32000 and then meets the 50000 cap instead of 64000. AddBase adds 500
// each time. DoublingFirstViews doubles coins five times and gems three times, then stays level.
// AddBaseTimesViews adds the base times the videos watched so far: 500, then 500 + 500 = 1000,
// 1000 + 2 x 500 = 2000, 2000 + 3 x 500 = 3500.
INSTANTIATE_TEST_SUITE_P(
    Modes, FreeCurrency,
    ::testing::Values(GrowthCase{"Doubling",
                                 0,
                                 {500, 1000, 2000, 4000, 8000, 16000, 32000, 50000, 50000},
                                 {50, 100, 200, 400}},
                      GrowthCase{"AddBase", 1, {500, 1000, 1500, 2000}, {50, 100, 150}},
                      GrowthCase{"DoublingFirstViews",
                                 2,
                                 {500, 1000, 2000, 4000, 8000, 16000, 16000, 16000},
                                 {50, 100, 200, 400, 400}},
                      GrowthCase{"AddBaseTimesViews", 3, {500, 1000, 2000, 3500, 5500}, {50, 100, 200, 350}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GemShop, AStoredOfferThatIsNotASaneAmountFallsBackToItsBase) {
    // Zero, negative, infinite, not a number, and finite but far too large. NaN fails every
    // ordered comparison, so a range check must be written to refuse it.
    for (float stored : {0.0f, -20.0f, std::numeric_limits<float>::infinity(), std::nanf(""), 1e30f}) {
        PrefKeys::GemCountPerRewarded.Set(prefs, stored);
        OpenShop();
        EXPECT_EQ(screen()._shopReward->_gemCountPerRewarded, 50) << stored;
        // Leaving for the main menu makes the next round a fresh opening that reads the newly
        // stored value.
        facade().OpenMainMenuScreen();
        Frames(1);
    }
}

}  // namespace
}  // namespace zb::test
