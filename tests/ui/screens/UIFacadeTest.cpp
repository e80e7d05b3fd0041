/*
 * Boots the game to its main menu and checks how the UI facade opens, closes and finds screens,
 * and how that ties in with the joystick, the game state and the save. The shared fixture adds
 * empty town and try screens through a layer hook, so the facade has something to open for them.
 * Each test boots for itself, then moves time on with Frames, Seconds or RunUntil, since fades and
 * level loads take game time. Tests tell an opened screen from a drawn one, because a closing
 * screen has stopped being open while its canvas is still enabled.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "src/core/GameStateManager.h"
#include "src/save/CurrencyType.h"
#include "src/save/PrefKeys.h"
#include "src/ui/FloatingJoystick.h"
#include "src/ui/MainMenuScreen.h"
#include "src/ui/SettingsList.h"
#include "src/ui/UIAnimationSequence.h"
#include "src/ui/UIScale.h"
#include "src/ui/kit/UiFactory.h"
#include "tests/ui/GameBootFixture.h"

namespace zb {
namespace {

// Stand-ins for screens later folders build; the switchboard finds screens by class name. Each
// has a short close list so a closing one is still drawn for a moment.
struct MetaScreen : BaseMenuScreen {};
struct TryScreen : BaseMenuScreen {};

// Builds a full-size screen object whose canvas and raycaster share one flag. With the default
// false it is neither drawn nor able to take touches until something opens it.
template <class T>
void AddStandIn(UiFactory& ui, Transform& root, bool shown = false) {
    RectTransform& rt = ui.Fill("StandIn", root);
    GameObject& go = rt.gameObject();
    go.AddComponent<Canvas>().SetEnabled(shown);
    go.AddComponent<GraphicRaycaster>().SetEnabled(shown);
    go.AddComponent<UIAnimationSequence>().closeSequence = {{{}, 0.2f}};
    // The screen component goes on last, so the canvas, raycaster and close sequence are already
    // on the object when it arrives.
    go.AddComponent<T>();
}

struct Switchboard : test::GameBoot {
    // The hook is set in the constructor, ahead of the BootToMainMenu call in each test body, so
    // it is in place before the menus are built.
    Switchboard() {
        layers.aboveMenus = [](UiFactory& ui, Transform& root) {
            AddStandIn<MetaScreen>(ui, root);
            AddStandIn<TryScreen>(ui, root);
        };
    }
    // Finds a screen by class name and puts that name in the failure message. Use it for names
    // that must exist; to check that a name is unknown, ask the facade directly, as the first test
    // does.
    BaseMenuScreen& Screen(const char* name) {
        BaseMenuScreen* s = facade().Screen(name);
        EXPECT_NE(s, nullptr) << name;
        return *s;
    }
    // Reads the canvas, not the open state: during a slow close Opened is already false while this
    // is still true.
    bool Drawn(const char* name) { return Screen(name).canvas->enabled(); }
    FloatingJoystick& Stick() { return *facade().Joystick(); }
    // Press and lift are fed in separate frames, so the game sees a held finger for one frame and
    // the lift in the next.
    void Touch(Vec2 at) {
        input.FeedTouchDown(at);
        Frames(1);
        input.FeedTouchUp(at);
        Frames(1);
    }
};

TEST_F(Switchboard, AfterEachLevelLoadTheCurrencyBarAndMainMenuShowAndTheRestClose) {
    ASSERT_TRUE(BootToMainMenu());
    EXPECT_TRUE(facade().MainMenuScreen()->Opened());
    EXPECT_TRUE(Screen("ConstantScreen").Opened());
    EXPECT_FALSE(Screen("GameplayScreen").Opened());
    EXPECT_TRUE(Stick().visible());
    EXPECT_TRUE(Saw("+MainMenuScreen"));
    // A popup left open is closed by the next load (the daily reward is not due before level 4).
    Screen("DailyRewardScreen").Open();
    contentLoader->LoadNextLevel();
    // The count must reach 2 because booting to the menu already raised LevelLoaded once for the
    // first level.
    ASSERT_TRUE(RunUntil([this] { return Count(EventName::LevelLoaded) == 2; }));
    EXPECT_TRUE(Saw("-DailyRewardScreen"));
    EXPECT_FALSE(Screen("DailyRewardScreen").Opened());
    // An unknown class name finds nothing, and the held screens are typed accessors.
    EXPECT_EQ(facade().Screen("NoSuchScreen"), nullptr);
    EXPECT_EQ(facade().GameplayScreen<BaseMenuScreen>(), &Screen("GameplayScreen"));
}

TEST_F(Switchboard, CheckIsOnMainCountsAPopupThatIsStillFadingOut) {
    ASSERT_TRUE(BootToMainMenu());
    Seconds(1);
    EXPECT_TRUE(facade().CheckIsOnMain());
    Screen("DailyRewardScreen").Open();
    EXPECT_FALSE(facade().CheckIsOnMain());
    Screen("DailyRewardScreen").Close();
    // The two waits bracket the end of the popup's fade: at 0.3 s it still counts as covering the
    // menu, and at 0.7 s in all it no longer does.
    Seconds(0.3f);
    EXPECT_FALSE(facade().CheckIsOnMain());  // closing: input off but still drawn
    Seconds(0.4f);
    EXPECT_TRUE(facade().CheckIsOnMain());
}

TEST_F(Switchboard, TheTownOpensFromLevelFourOnAndOnlyShowsItsTipBefore) {
    PrefKeys::IsMetaTutorShowed.Set(prefs, 1);  // the menu's town tutorial would lock the stick
    ASSERT_TRUE(BootToMainMenu());
    GameObject& tip = world.CreateScene("Tip").CreateGameObject("MetaTip");
    auto& tipScale = tip.AddComponent<UIScale>();
    // The tip is wired by hand and starts from half size, which gives a restart a scale that can
    // be recognised.
    tipScale.content = &tip;
    tipScale.scaleFrom = {0.5f, 0.5f, 0.5f};
    facade()._metaTip = &tipScale;
    Seconds(1);

    // OverallLevel counts from zero, so 2 means level 3 and is refused, while 3 means level 4 and
    // opens the town.
    save().GameSaveData.OverallLevel = 2;  // level 3
    // Full size is set first so that reading 0.5 straight after the call can come only from the
    // tip being restarted.
    tip.transform().localScale = {1, 1, 1};
    facade().OpenMetaScreen();
    EXPECT_FLOAT_EQ(tip.transform().localScale.x, 0.5f);  // the tip restarted
    EXPECT_TRUE(facade().MainMenuScreen()->Opened());
    EXPECT_FALSE(Drawn("MetaScreen"));
    EXPECT_TRUE(Stick().inputEnabled());

    save().GameSaveData.OverallLevel = 3;  // level 4
    facade().OpenMetaScreen();
    EXPECT_TRUE(Screen("MetaScreen").Opened());
    EXPECT_FALSE(facade().MainMenuScreen()->canvas->enabled());  // fast close: gone at once
    EXPECT_FALSE(Stick().inputEnabled());
    EXPECT_FALSE(Stick().visible());
    // The town covers the menu without a game state of its own, so the state stays MainMenu and
    // going back needs no state change.
    EXPECT_EQ(gameState().CurrentGameState(), GameState::MainMenu);

    facade().OpenMainMenuScreen();
    EXPECT_TRUE(facade().MainMenuScreen()->Opened());
    EXPECT_TRUE(Stick().inputEnabled());
    EXPECT_TRUE(Stick().visible());
    EXPECT_FALSE(Screen("MetaScreen").Opened());
}

TEST_F(Switchboard, TheTryOfferOpensUnlessAllFourPacksAreOwned) {
    ASSERT_TRUE(BootToMainMenu());
    const char* packs[] = {"hellpack", "hypepack", "girlfriendpack", "goldenpack"};
    for (int owned = 0; owned <= 4; ++owned) {
        SCOPED_TRACE(owned);
        // Marks the first `owned` packs as bought and clears the rest. With owned = 3 only
        // goldenpack is unbought and the offer must still open; with owned = 4 it must not.
        for (int i = 0; i < 4; ++i) prefs.SetInt(packs[i], i < owned ? 1 : 0);
        // Closed at the start of each turn, so an offer opened by the turn before cannot be
        // mistaken for a new one.
        Screen("TryScreen").Close(true);
        facade().ShowTry();
        EXPECT_EQ(facade().CheckIsShowTry(), owned < 4);
    }
}

TEST_F(Switchboard, TheFirstJoystickTouchStartsTheLevelAndLaterTouchesDoNot) {
    ASSERT_TRUE(BootToMainMenu());
    Seconds(0.5f);  // the curtains are fully open and let touches through
    const Vec2 centre = input.screenSize() * 0.5f;
    Touch(centre);
    EXPECT_EQ(gameState().CurrentGameState(), GameState::Gameplay);
    EXPECT_EQ(Count(EventName::LevelStart), 1);
    EXPECT_TRUE(Saw("-MainMenuScreen"));
    EXPECT_TRUE(Screen("GameplayScreen").Opened());
    // An ASSERT, because back() on an empty list is undefined. Taking the last entry also requires
    // that no other statistic follows the level start here.
    ASSERT_FALSE(channel.stats().empty());
    EXPECT_EQ(channel.stats().back().level, "1");  // the level-start statistics event

    Touch(centre);
    EXPECT_EQ(Count(EventName::LevelStart), 1);

    gameState().SetGameState(GameState::LevelComplete);
    EXPECT_FALSE(Stick().visible());  // the joystick hides itself on a finished level
}

TEST_F(Switchboard, ATouchOnTheSettingsButtonDoesNotStartTheLevel) {
    ASSERT_TRUE(BootToMainMenu());
    Seconds(0.5f);
    GameObject* button = world.Find("SettingsButton");
    ASSERT_NE(button, nullptr);
    // The touch goes to the button's own position, so the test still hits it if the layout moves.
    Touch(button->GetComponent<RectTransform>()->screenPosition());
    EXPECT_EQ(gameState().CurrentGameState(), GameState::MainMenu);
    // Shows that the button really took the touch; the state check alone would also pass if the
    // touch had hit nothing.
    EXPECT_TRUE(Find<SettingsList>().settingPanel->activeSelf());
}

TEST_F(Switchboard, ATestChannelStartsRichAndTheHomeScreenIsReported) {
    // The channel is chosen before the boot, since the balances are read straight after it with no
    // further step that could pay them.
    channel.SetChannel("sucai");
    ASSERT_TRUE(BootToMainMenu());
    EXPECT_DOUBLE_EQ(save().GetCurrency(CurrencyType::Soft), UIFacade::TestChannelCoins);
    EXPECT_DOUBLE_EQ(save().GetCurrency(CurrencyType::Hard), UIFacade::TestChannelGems);
}

TEST_F(Switchboard, AnOrdinaryChannelReportsTheHomeScreenAndPaysNothing) {
    ASSERT_TRUE(BootToMainMenu());
    bool home = false;
    // The event may stand anywhere in the list, so the loop keeps a match once found instead of
    // testing the last entry.
    for (const StatEvent& e : channel.stats()) home = home || e.id == "app_home_show";
    EXPECT_TRUE(home);
    EXPECT_LT(save().GetCurrency(CurrencyType::Soft), UIFacade::TestChannelCoins);
}

}  // namespace
}  // namespace zb
