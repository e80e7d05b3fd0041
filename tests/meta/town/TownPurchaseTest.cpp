/*
 * Tests visiting the town and buying its lots, from taps down to the save file. Each test boots
 * with round prices, so expected amounts can be worked out from the lot number: lot 0 costs 100
 * coins or 10 gems and earns 60 coins or 30 gems a minute. Most then select a lot, buy a variant
 * and compare the wallet, the stored income, the next lot to build and what the screen shows.
 */
#include "tests/meta/town/TownFixture.h"

#include "engine/prefs/Prefs.h"
#include "engine/ui/Graphic.h"
#include "src/meta/town/BuyMetaBuildingButton.h"
#include "src/ui/FloatingJoystick.h"

namespace zb::test {
namespace {

using State = MetaBuildingState;

struct TownPurchase : TownBoot {
    // Has to come before BootAt, since the town takes its prices from this file when the game
    // boots.
    void SetUp() override { UseRoundPrices(); }
    SelectItemButton& Target(int id) {
        for (const Ref<SelectItemButton>& s : town()._selectItemButtons)
            if (s->BuildingId() == id) return *s;
        // Throws instead of returning a substitute, so a test asking for a missing button ends
        // there.
        throw std::runtime_error("no select button");
    }
    static float ScaleOf(const Ref<UIScale>& s) { return s->gameObject().transform().localScale.x; }
};

TEST_F(TownPurchase, TheTownButtonOpensTheTownAndBackLeavesIt) {
    BootAt(4);
    MainMenuScreen& menu = Find<MainMenuScreen>();
    ASSERT_TRUE(menu.IsRegistered(MainMenuButton::Meta));
    ASSERT_FALSE(town().townVisuals->activeSelf());  // not drawn while nobody looks
    menu.ButtonOf(MainMenuButton::Meta)->Press();
    Frames(2);
    EXPECT_TRUE(screen().Opened());
    EXPECT_TRUE(town().townVisuals->activeSelf());
    EXPECT_TRUE(screen()._tutor->activeSelf());  // the first visit's hint
    screen().closeButton->Press();
    Frames(2);
    EXPECT_FALSE(screen().Opened());
    EXPECT_TRUE(menu.Opened());
    // The town stays drawn for TownHideDelay after the screen closes, so the check waits slightly
    // longer than that.
    Seconds(MetaScreen::TownHideDelay + 0.1f);  // drawn while the camera turns away
    EXPECT_FALSE(town().townVisuals->activeSelf());
}

TEST_F(TownPurchase, AtLevelFourTheTownButtonsTutorialEndsAsTheTownOpens) {
    // With the upgrade tutorial already marked as shown, the one running in the menu is the town
    // button's, which must end when the town opens.
    PrefKeys::IsUpgradeTutorShowed.Set(prefs, 1);
    BootAt(4);
    MainMenuScreen& menu = Find<MainMenuScreen>();
    ASSERT_TRUE(menu.TutorialRunning());
    menu.ButtonOf(MainMenuButton::Meta)->Press();
    Frames(2);
    EXPECT_FALSE(menu.TutorialRunning());
    EXPECT_EQ(PrefKeys::IsMetaTutorShowed.Get(prefs), 1);
    EXPECT_TRUE(screen().Opened());
    screen().closeButton->Press();
    Frames(2);
    // The tutorial must not leave the joystick disabled once the player is back in the menu.
    EXPECT_TRUE(facade().Joystick()->inputEnabled());
}

TEST_F(TownPurchase, ABalanceEqualToThePriceBuildsTheNextLotInOneChange) {
    // Lot 0 costs exactly 100, so this fails if the price check demands more than the price.
    BootAt(4, 100);
    OpenAndSelect(0);
    Buy(State::BuildingForCoins);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(save().GetMetaBuildingStateId(0), int(State::BuildingForCoins));
    EXPECT_EQ(record().CoinsIncomeValuePerMin, 60);
    EXPECT_EQ(NextLot(), 1);
    EXPECT_EQ(lot(0).CurrentState(), State::BuildingForCoins);
    EXPECT_TRUE(lot(0).GetConstructionObjectByState(State::BuildingForCoins)->IsPurchased());
    EXPECT_TRUE(screen().IsClaimButtonActive());
    // The following lot unlocks and its marker moves there.
    EXPECT_TRUE(Target(1)._button->interactable);
    // The building area marks the next lot to build: it leaves lot 0 and appears on lot 1 in the
    // same purchase.
    EXPECT_TRUE(lot(1)._buildingArea->activeSelf());
    EXPECT_FALSE(lot(0)._buildingArea->activeSelf());
    // Payment, state and income reached the file together.
    const GameSaveData disk = OnDisk();
    EXPECT_EQ(disk.Currencies.at(0).Amount, 0);
    EXPECT_EQ(disk.MetaDataSaves.at(0).MetaBuildingStateId, int(State::BuildingForCoins));
    EXPECT_EQ(disk.CoinsIncomeValuePerMin, 60);
}

struct Short {
    const char* name;
    friend void PrintTo(const Short& c, std::ostream* os) { *os << c.name; }
    State state;
    double coins, gems;
    const char* tip;
};

class TownShort : public TownPurchase, public ::testing::WithParamInterface<Short> {};

TEST_P(TownShort, ShowsTheTipAndChangesNothing) {
    BootAt(4, GetParam().coins, GetParam().gems);
    OpenAndSelect(0);
    Buy(GetParam().state);
    // Comparing the whole list also proves that the tip appears once and no other tip comes with
    // it.
    EXPECT_EQ(tips, std::vector<std::string>{GetParam().tip});
    EXPECT_EQ(Coins(), GetParam().coins);
    EXPECT_EQ(Gems(), GetParam().gems);
    EXPECT_EQ(save().GetMetaBuildingStateId(0), 0);
    EXPECT_EQ(record().CoinsIncomeValuePerMin + record().GemsIncomeValuePerMin, 0);
    EXPECT_EQ(NextLot(), 0);
}

// Each wallet is one short of lot 0's price, 99 of 100 coins or 9 of 10 gems, while the other
// currency is plentiful. This shows that one cannot pay for the other.
INSTANTIATE_TEST_SUITE_P(Wallet, TownShort,
                         ::testing::Values(Short{"Coins", State::BuildingForCoins, 99, 500, "金币不足"},
                                           Short{"Gems", State::BuildingForGems, 5000, 9, "钻石不足"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TownPurchase, ABuiltLotSwitchesBetweenItsVariantsAndYieldsOnlyTheCurrentOne) {
    // Pays for each variant exactly once. The third purchase below happens with an empty wallet,
    // so it succeeds only if going back to a variant already bought is free.
    BootAt(4, 100, 10);
    OpenAndSelect(0);
    Buy(State::BuildingForCoins);
    // The gem variant of a lot whose coin variant stands: gems paid, coin income gone, gem income in.
    Buy(State::BuildingForGems);
    EXPECT_EQ(Gems(), 0);
    EXPECT_EQ(record().CoinsIncomeValuePerMin, 0);
    EXPECT_EQ(record().GemsIncomeValuePerMin, 30);
    EXPECT_EQ(NextLot(), 1);  // one lot, one step
    // Back to the coin house: free, and the income moves back.
    Buy(State::BuildingForCoins);
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(tips.empty());
    EXPECT_EQ(record().CoinsIncomeValuePerMin, 60);
    EXPECT_EQ(record().GemsIncomeValuePerMin, 0);
    EXPECT_EQ(lot(0).CurrentState(), State::BuildingForCoins);
    EXPECT_TRUE(screen()._coinsBuiltMark->activeSelf());
    // The gem mark stays although the coin house stands now: marks show what has been bought, not
    // what is current.
    EXPECT_TRUE(screen()._gemsBuiltMark->activeSelf());
    EXPECT_FALSE(screen()._adBuiltMark->activeSelf());
}

TEST_F(TownPurchase, TheVideoVariantIsBuiltOnlyAfterItsVideoAndOnlyOnce) {
    BootAt(4);
    OpenAndSelect(0);
    screen().buyWithAdButton->Press();
    EXPECT_EQ(NextLot(), 0);  // nothing before the video is watched
    ASSERT_TRUE(channel.CompleteLastVideo());
    Frames(1);
    EXPECT_EQ(save().GetMetaBuildingStateId(0), int(State::BuildingForAd));
    EXPECT_EQ(record().CoinsIncomeValuePerMin, 60);
    EXPECT_EQ(NextLot(), 1);
    EXPECT_TRUE(screen()._adBuiltMark->activeSelf());
    // Counted after the first video, so that pressing again on the built variant must not start
    // another.
    const size_t videos = channel.CountCalls("PlayVideo dj_mfzs");
    screen().buyWithAdButton->Press();
    EXPECT_EQ(channel.CountCalls("PlayVideo dj_mfzs"), videos);
}

TEST_F(TownPurchase, ALockedLotNeitherReactsNorCatchesTapsAndNoSelectionShowsNoBuyButtons) {
    // Plenty of coins, so the locked lot's silence cannot be due to the price.
    BootAt(4, 1000);
    facade().OpenMetaScreen();
    Frames(30);
    SelectItemButton& locked = Target(2);
    EXPECT_FALSE(locked._button->interactable);
    // With raycasts off, taps pass through to what lies behind. The direct press that follows
    // bypasses this and checks that the button itself refuses too.
    EXPECT_FALSE(locked._nonDrawingGraphics.front()->raycastTarget);
    locked._button->Press();
    town().SelectMetaBuilding(42);  // no lot has that id
    // Buy buttons appear and vanish by scaling, so the tests give them frames to settle before
    // reading the scale.
    Frames(30);
    EXPECT_EQ(town().CurrentSelectMetaBuilding(), nullptr);
    EXPECT_EQ(ScaleOf(screen()._buyWithCoinsButtonUIScale), 0.0f);
    // The next lot's target is where the lot is on screen and selects it.
    SelectItemButton& next = Target(0);
    ASSERT_TRUE(next._button->interactable);
    next._button->Press();
    Frames(30);
    EXPECT_EQ(town().CurrentSelectMetaBuilding(), &lot(0));
    EXPECT_GT(ScaleOf(screen()._buyWithCoinsButtonUIScale), 0.9f);
    EXPECT_EQ(screen()._buyWithCoinsButtonPrice->text, "100");
    EXPECT_EQ(screen()._buyWithCoinsButtonIncomeCoins->text, "60/min");
    EXPECT_TRUE(screen()._buyWithCoinsButtonIcon->sprite().valid());  // drawn from the model
}

TEST_F(TownPurchase, TheStoredIncomeIsRecomputedFromTheLotsWhenTheSaveLoads) {
    // The stored incomes 999 and -4 are deliberately wrong and must be replaced from the lots:
    // state 2 on lot 0 gives 30 × 1 gems, and state 3 on lot 1 gives 60 × 2 coins.
    BootAt(
        4, 0, 0,
        ", \"MetaDataSaves\": [{\"MetaBuildingId\": 0, \"MetaBuildingStateId\": 2}, {\"MetaBuildingId\": 1, "
        "\"MetaBuildingStateId\": 3}], \"CoinsIncomeValuePerMin\": 999, \"GemsIncomeValuePerMin\": -4");
    EXPECT_EQ(record().CoinsIncomeValuePerMin, 120);  // lot 1's video variant
    EXPECT_EQ(record().GemsIncomeValuePerMin, 30);    // lot 0's gem variant
    // The corrected income also reaches the file, so the wrong figure does not come back at the
    // next load.
    EXPECT_EQ(OnDisk().CoinsIncomeValuePerMin, 120);
    // A variant the save records as current counts as built even without its preference.
    EXPECT_TRUE(lot(0).GetConstructionObjectByState(State::BuildingForGems)->IsPurchased());
}

}  // namespace
}  // namespace zb::test
