#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "src/core/Clock.h"
#include "src/core/GameStateManager.h"
#include "src/save/PrefKeys.h"
#include "src/save/ShopService.h"
#include "src/ui/Pulsation.h"
#include "src/ui/UIFacade.h"
#include "tests/ui/hub/HubFixture.h"

namespace zb {
namespace {

using B = MainMenuButton;
constexpr const char* kUpgradeDone = PrefKeys::IsUpgradeTutorShowed.key;
constexpr const char* kSkinDone = PrefKeys::IsSkinShopTutorShowed.key;
constexpr const char* kMetaDone = PrefKeys::IsMetaTutorShowed.key;

// One opening of the menu: the level number, the tutorial flags already set, and what the player
// sees. The town, shop and daily features add their rows here as their buttons arrive.
struct Opening {
    const char* name;
    int n;
    std::vector<const char*> flagsBefore;
    std::set<B> shown;
    std::optional<B> tutorial;  // the button lifted into the overlay, with its finger
    std::vector<const char*> flagsAfter;
    bool metaPulses = false;
};

const std::set<B> kAll{B::Upgrade, B::SkinShop, B::PremiumShop, B::InAppShop, B::FortuneWheel, B::Meta};
const std::set<B> kShops{B::Upgrade, B::SkinShop, B::PremiumShop, B::InAppShop, B::FortuneWheel};

const Opening kOpenings[] = {
    {"Level1ShowsNoButton", 1, {}, {}, std::nullopt, {}},
    {"Level2LiftsTheUpgradeButton", 2, {}, {B::Upgrade}, B::Upgrade, {}},
    {"Level2AfterTheUpgradeTutorial", 2, {kUpgradeDone}, {B::Upgrade}, std::nullopt, {}},
    {"Level3LiftsTheSkinShopButton", 3, {kUpgradeDone}, {B::Upgrade, B::SkinShop}, B::SkinShop, {}},
    {"Level3AfterTheSkinShopTutorialShowsTheShops", 3, {kUpgradeDone, kSkinDone}, kShops, std::nullopt, {}},
    {"Level3WithTheTownTutorialDoneShowsTheTown",
     3,
     {kUpgradeDone, kMetaDone},
     {B::Upgrade, B::SkinShop, B::Meta},
     B::SkinShop,
     {}},
    {"Level4CatchesUpTheSkinShopAndLiftsTheTown", 4, {kUpgradeDone}, kAll, B::Meta, {kSkinDone}},
    {"Level5CatchesUpBothWithoutAFinger", 5, {kUpgradeDone}, kAll, std::nullopt, {kSkinDone, kMetaDone}},
    {"Level6PulsesTheTown", 6, {kUpgradeDone, kSkinDone, kMetaDone}, kAll, std::nullopt, {}, true},
    // The upgrade tutorial has no catch-up: a player past level 2 without it is not stopped.
    {"Level7WithoutAnyTutorialStillPlays", 7, {}, kAll, std::nullopt, {kSkinDone, kMetaDone}, true},
};

// Test names show the row's name, never its bytes (ctest keeps names from run to run).
void PrintTo(const Opening& o, std::ostream* os) {
    *os << o.name;
}

struct MainMenuOpening : test::HubBoot, ::testing::WithParamInterface<Opening> {};

GameObject* FingerOf(MainMenuScreen& m, B b) {
    switch (b) {
        case B::Upgrade:
            return m._upgradeTutorFinger.get();
        case B::SkinShop:
            return m._skinShopTutorFinger.get();
        case B::Meta:
            return m._metaTutorFinger.get();
        default:
            return nullptr;
    }
}

TEST_P(MainMenuOpening, ShowsTheButtonsOfTheLevelAndRunsItsTutorial) {
    const Opening& o = GetParam();
    for (const char* flag : o.flagsBefore) prefs.SetInt(flag, 1);
    ASSERT_TRUE(StartAtLevel(o.n));
    MainMenuScreen& m = menu();
    ASSERT_EQ(m.CurrentLevel(), o.n);
    for (int i = 0; i < kMainMenuButtonCount; ++i)
        EXPECT_EQ(m.IsShown(B(i)), o.shown.count(B(i)) > 0) << ToString(B(i));

    EXPECT_EQ(m.TutorialRunning(), o.tutorial.has_value());
    EXPECT_EQ(stick().inputEnabled(), !o.tutorial.has_value());
    EXPECT_EQ(m._moveTutor->activeSelf(), !o.tutorial.has_value());
    for (B b : {B::Upgrade, B::SkinShop, B::Meta})
        EXPECT_EQ(FingerOf(m, b)->activeInHierarchy(), o.tutorial == b) << ToString(b);
    if (o.tutorial) {
        // The lifted button is the one thing above the overlay's dim that takes a touch.
        Button* lifted = m.ButtonOf(*o.tutorial);
        EXPECT_TRUE(lifted->transform().IsChildOf(m._tutorialBtnCanvas->transform()));
    }
    for (const char* flag : o.flagsAfter) EXPECT_EQ(prefs.GetInt(flag), 1) << flag;
    EXPECT_EQ(m._pulsationMetaButton->pulsing(), o.metaPulses);
}

INSTANTIATE_TEST_SUITE_P(Hub, MainMenuOpening, ::testing::ValuesIn(kOpenings),
                         [](const auto& info) { return std::string(info.param.name); });

using MainMenuHub = test::HubBoot;

TEST_F(MainMenuHub, AtLevel2TheJoystickIgnoresTouchesUntilTheUpgradeButtonIsPressed) {
    ASSERT_TRUE(StartAtLevel(2));
    TapJoystick();
    EXPECT_EQ(gameState().CurrentGameState(), GameState::MainMenu);
    EXPECT_EQ(Count(EventName::LevelStart), 0);

    Tap(menu().ButtonOf(B::Upgrade));
    EXPECT_FALSE(menu().TutorialRunning());
    EXPECT_TRUE(stick().inputEnabled());
    EXPECT_FALSE(menu().ButtonOf(B::Upgrade)->transform().IsChildOf(menu()._tutorialBtnCanvas->transform()));
    BaseMenuScreen* upgrades = facade().Screen("UpgradeUI");
    ASSERT_NE(upgrades, nullptr);
    EXPECT_TRUE(upgrades->Opened());
    upgrades->Close();
    Seconds(0.5f);
    EXPECT_EQ(prefs.GetInt(kUpgradeDone), 1);  // the upgrades screen ends the tutorial for good

    TapJoystick();
    EXPECT_EQ(gameState().CurrentGameState(), GameState::Gameplay);
}

TEST_F(MainMenuHub, PressingTheSkinShopButtonOnceAtLevel3ShowsEveryShopAtTheNextOpening) {
    prefs.SetInt(kUpgradeDone, 1);
    ASSERT_TRUE(StartAtLevel(3));
    ASSERT_TRUE(menu().TutorialRunning());
    Tap(menu().ButtonOf(B::SkinShop));
    EXPECT_EQ(prefs.GetInt(kSkinDone), 1);
    EXPECT_FALSE(menu().TutorialRunning());
    EXPECT_TRUE(menu()._skinShopTip->activeSelf());
    // The tutorial's press opens the skin shop (which holds the joystick) and hints at what can be bought.
    ASSERT_NE(facade().Screen("ShopSkinScreen"), nullptr);
    EXPECT_TRUE(facade().Screen("ShopSkinScreen")->Opened());
    EXPECT_EQ(gameState().CurrentGameState(), GameState::Shop);
    EXPECT_EQ(prefs.GetInt(PrefKeys::IsAvailableShowShopTutorial.key), 1);

    facade().OpenMainMenuScreen();
    Seconds(0.6f);
    EXPECT_TRUE(stick().inputEnabled());
    EXPECT_EQ(prefs.GetInt(PrefKeys::IsAvailableShowShopTutorial.key), 0)
        << "closing the shop ends its hints";
    for (B b : kShops) EXPECT_TRUE(menu().IsShown(b)) << ToString(b);
    EXPECT_FALSE(menu().TutorialRunning());
}

TEST_F(MainMenuHub, ASlotIsWiredOnceAndAnUnregisteredSlotNeverShows) {
    standIns = false;
    prefs.SetInt(kUpgradeDone, 1);
    // Claimed today: the daily reward does not cover the menu.
    prefs.SetString("lastClaimedTime", Clock::From(world.services()).UtcNow().ToIsoUtc());
    ASSERT_TRUE(StartAtLevel(6));
    MainMenuScreen& m = menu();
    // Only the features that exist registered; the rest stay hidden at every level.
    for (int i = 0; i < kMainMenuButtonCount; ++i)
        EXPECT_EQ(m.IsShown(B(i)), m.IsRegistered(B(i))) << ToString(B(i));
    EXPECT_TRUE(m.IsRegistered(B::Upgrade));
    EXPECT_FALSE(m.RegisterButton(B::Upgrade, [] {}));  // a second wiring is refused

    // One tap opens the upgrades once.
    screens.clear();
    Tap(m.ButtonOf(B::Upgrade));
    EXPECT_EQ(std::count(screens.begin(), screens.end(), "+UpgradeUI"), 1);
}

TEST_F(MainMenuHub, ThePremiumSkinCheckNeedsALockedSkinAndEnoughGems) {
    ASSERT_TRUE(StartAtLevel(1));
    auto& shop = project->container().Resolve<ShopService>();
    ASSERT_FALSE(shop.PremiumSkinData.empty());
    const SkinData& cheapest =
        *std::min_element(shop.PremiumSkinData.begin(), shop.PremiumSkinData.end(),
                          [](const SkinData& a, const SkinData& b) { return a.Price < b.Price; });
    EXPECT_FALSE(menu().CheckPossibleBuyAnythingPremiumSkin());
    save().AddCurrency(CurrencyType::Hard, cheapest.Price);
    EXPECT_TRUE(menu().CheckPossibleBuyAnythingPremiumSkin());
    RemoteConfigs::PriceX2 = 1;  // twice the price is asked
    EXPECT_FALSE(menu().CheckPossibleBuyAnythingPremiumSkin());
    RemoteConfigs::PriceX2 = 0;
    // Owned skins cannot be bought again.
    for (const SkinData& s : shop.PremiumSkinData)
        if (SkinDataSave* entry = save().GetSkinDataSaveByID(s.ID, s.SkinType))
            entry->SkinState = SkinState::Unlock;
    EXPECT_FALSE(menu().CheckPossibleBuyAnythingPremiumSkin());
}

}  // namespace
}  // namespace zb
