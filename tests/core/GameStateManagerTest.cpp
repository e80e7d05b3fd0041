/*
 * Tests how GameStateManager turns state changes into sounds, screens, events and interstitial
 * requests. The scene is wired by the real installer, while the collaborators are replaced by a
 * recorder that logs calls as text in the order they are made. Events are caught through
 * EventManager's raise observer, and AdManager supplies a running count of interstitial requests.
 * Work after a completed level is delayed in game time, so the tests step frames to either side of
 * that delay. A Reset event then brings the manager back to the main menu for the next level.
 */
#include <ostream>
#include <string>
#include <vector>

#include "src/core/AdManager.h"
#include "src/core/GameStateManager.h"
#include "src/install/GameSceneInstaller.h"
#include "tests/core/CoreWorld.h"
#include "tests/core/RecordingCollaborators.h"
#include "tests/support/TestLabel.h"

namespace zb {
namespace {

using Calls = std::vector<std::string>;

// Members are built from top to bottom, and the installer takes references to the game scene, the
// project scope and the recorder, so these must be declared before it.
class GameStateManagerTest : public CoreWorld {
protected:
    Scene& bootstrap = world.CreateScene("Bootstrap");
    Scene& game = world.CreateScene("Game");
    Container projectScope{&world.services()};
    RecordingCollaborators fake;
    GameSceneInstaller installer{game, projectScope, fake};
    GameStateManager* gsm = nullptr;
    AdManager* ads = nullptr;
    Calls events;

    // The base SetUp must come first: it clears the raise observer, so calling it last would
    // remove the one installed here.
    void SetUp() override {
        CoreWorld::SetUp();
        ads = &bootstrap.CreateGameObject("AdManager").AddComponent<AdManager>();
        installer.InstallBindings();
        gsm = &installer.gameStateManager();
        EventManager::SetRaiseObserver([this](EventName e) { events.push_back(ToString(e)); });
    }

    // Empties the two logs only. The interstitial count in AdManager keeps growing, so tests
    // compare it with an earlier value.
    void Clear() {
        fake.calls.clear();
        events.clear();
    }

    // One level from the main menu to its end screen, then the next level's Reset.
    void PlayLevelToCompletion() {
        gsm->SetGameState(GameState::Gameplay);
        gsm->SetGameState(GameState::LevelComplete);
        // 0.7 s is 42 frames, enough to pass the delay after a completed level, so the
        // interstitial decision has been made before the reset.
        Seconds(0.7f);
        EventManager::Raise(EventName::Reset);
    }
};

TEST_F(GameStateManagerTest, EachStateRunsItsActionAndListenersSeeTheNewState) {
    struct Case {
        GameState from, to;
        Calls calls;
        Calls events;
        int interstitials;
    };
    const std::vector<Case> cases = {
        {GameState::Gameplay, GameState::MainMenu, {"MusicBase"}, {}, 0},
        {GameState::MainMenu,
         GameState::Gameplay,
         {"OpenGameplayScreen", "SetCameraGameplay"},
         {"LevelStart"},
         0},
        {GameState::MainMenu, GameState::Shop, {"MusicHalf"}, {}, 0},
        {GameState::Shop, GameState::Shop, {"MusicHalf"}, {}, 0},  // the same state runs again
        {GameState::Gameplay,
         GameState::LevelComplete,
         {"PlayWinSound", "PlayLevelCompleteHaptic", "SetCameraLevelComplete"},
         {"LevelComplete"},
         0},
        {GameState::Gameplay,
         GameState::LevelFailed,
         {"PlayLoseSound", "PlayLevelFailHaptic", "OpenLevelFailedScreen"},
         {"LevelFail"},
         1},
    };
    std::vector<GameState> seenByListeners;
    // This replaces the observer from SetUp, so it has to record the events itself as well as the
    // state that is current while each one is raised.
    EventManager::SetRaiseObserver([&](EventName e) {
        events.push_back(ToString(e));
        seenByListeners.push_back(gsm->CurrentGameState());
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.from)) + " -> " + ToString(c.to));
        // Entering the starting state causes calls and events of its own, which Clear then
        // discards so that just the tested change is compared.
        gsm->SetGameState(c.from);
        Clear();
        seenByListeners.clear();
        int adsBefore = ads->interstitialRequests();
        gsm->SetGameState(c.to);
        EXPECT_EQ(fake.calls, c.calls);
        EXPECT_EQ(events, c.events);
        // Measured straight after the change: a failed level asks for its interstitial at once,
        // while a completed one shows 0 here because its request comes after the delay.
        EXPECT_EQ(ads->interstitialRequests() - adsBefore, c.interstitials);
        EXPECT_EQ(gsm->CurrentGameState(), c.to);
        EXPECT_EQ(gsm->previousGameState(), c.from);
        // The new state has to be stored before the event is raised; otherwise a listener would
        // still read the old one.
        for (GameState s : seenByListeners) EXPECT_EQ(s, c.to);
        gsm->SetGameState(GameState::MainMenu);
        Seconds(1);  // let a level-complete routine finish before the next case
    }
}

TEST_F(GameStateManagerTest, TheSecondOutcomeOfALevelOnlyPlaysItsSound) {
    struct Case {
        GameState first, second;
        Calls secondCalls;
    };
    // Covers both orders: a level already won can't be failed afterwards, nor a failed one won,
    // beyond the sound being played.
    const std::vector<Case> cases = {
        {GameState::LevelComplete, GameState::LevelFailed, {"PlayLoseSound"}},
        {GameState::LevelFailed, GameState::LevelComplete, {"PlayWinSound"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.first));
        gsm->SetGameState(GameState::Gameplay);
        gsm->SetGameState(c.first);
        Clear();
        int adsBefore = ads->interstitialRequests();
        gsm->SetGameState(c.second);
        // Runs past the delay, so anything the second outcome had scheduled would be visible too.
        Seconds(1);
        // The routine of a first LevelComplete still opens its screen; nothing else follows.
        Calls expected = c.secondCalls;
        if (c.first == GameState::LevelComplete) expected.push_back("OpenLevelCompleteScreen");
        EXPECT_EQ(fake.calls, expected);
        EXPECT_TRUE(events.empty());
        EXPECT_EQ(ads->interstitialRequests(), adsBefore);
        // Ends the level, so that the next case starts afresh.
        EventManager::Raise(EventName::Reset);
    }
}

TEST_F(GameStateManagerTest, ScreenAfterALevelOpensAfterTheDelayAndDependsOnKeys) {
    struct Case {
        int keys;
        const char* screen;
    };
    // The limit lies at three keys: 2 opens the normal screen, 3 the chest game, and 5 shows that
    // more than three works the same.
    for (Case c :
         {Case{2, "OpenLevelCompleteScreen"}, Case{3, "OpenChestMiniGame"}, Case{5, "OpenChestMiniGame"}}) {
        SCOPED_TRACE(c.keys);
        fake.keys = c.keys;
        gsm->SetGameState(GameState::Gameplay);
        gsm->SetGameState(GameState::LevelComplete);
        Clear();
        Frames(38);  // 0.633 s
        EXPECT_TRUE(fake.calls.empty());
        // Frame 40 is 0.667 s. The screen must open between 0.633 s and here, and comparing the
        // whole log proves that it opens once.
        Frames(2);
        EXPECT_EQ(fake.calls, Calls{c.screen});
        EventManager::Raise(EventName::Reset);
    }
}

TEST_F(GameStateManagerTest, TheDelayIsScaledGameTime) {
    world.time().timeScale = 0.3f;
    gsm->SetGameState(GameState::LevelComplete);
    // 120 frames at a scale of 0.3 give 0.6 s of game time, still short of the delay. The next 15
    // frames bring it to 0.675 s, and the screen opens.
    Seconds(2.0f);  // 0.6 s of game time
    EXPECT_FALSE(fake.Contains("OpenLevelCompleteScreen"));
    Seconds(0.25f);
    EXPECT_TRUE(fake.Contains("OpenLevelCompleteScreen"));
}

TEST_F(GameStateManagerTest, ResetDuringTheDelayStillOpensTheScreen) {
    gsm->SetGameState(GameState::Gameplay);
    gsm->SetGameState(GameState::LevelComplete);
    // Ten frames are 0.167 s, so the reset falls well inside the delay.
    Frames(10);
    EventManager::Raise(EventName::Reset);
    EXPECT_EQ(gsm->CurrentGameState(), GameState::MainMenu);
    EXPECT_TRUE(fake.Contains("MusicBase"));
    // 50 frames in total, past the delay. The waiting routine isn't cancelled by the reset, but
    // opening its screen must not move the state away from MainMenu.
    Frames(40);
    EXPECT_TRUE(fake.Contains("OpenLevelCompleteScreen"));
    EXPECT_EQ(gsm->CurrentGameState(), GameState::MainMenu);
}

struct InterstitialCase {
    // With 0 each level after the first brings a request; with 1 it is every second one of them.
    int interEvery2;
    std::vector<int> overallLevels;  // saved level while each level is finished
    std::vector<int> requestsAfter;  // cumulative interstitial requests after each
};
// Names the case in test names.
void PrintTo(const InterstitialCase& c, std::ostream* os) {
    *os << test::Label("every2_", c.interEvery2, "_levels_", [&] {
        std::string s;
        for (int x : c.overallLevels) s += std::to_string(x) + "_";
        return s;
    }());
}

class InterstitialRuleTest : public GameStateManagerTest,
                             public ::testing::WithParamInterface<InterstitialCase> {};

TEST_P(InterstitialRuleTest, SkipsTheFirstLevelAndHonoursInterEvery2) {
    const InterstitialCase& c = GetParam();
    // This is a static setting; the fixture's TearDown resets it, so it doesn't leak into the next
    // case.
    RemoteConfigs::InterEvery_2 = c.interEvery2;
    std::vector<int> got;
    for (int level : c.overallLevels) {
        fake.overallLevel = level;
        PlayLevelToCompletion();
        // Stores the running total, so a level without an interstitial repeats the previous
        // number.
        got.push_back(ads->interstitialRequests());
    }
    EXPECT_EQ(got, c.requestsAfter);
}

// In the second row level 0 is skipped, level 1 is the first counted and shows nothing, and level
// 2 is the second and brings the first request; levels 4 and 6 bring the others. In the third row
// the zeros don't advance the count, so levels 1 and 2 form the pair and the request comes at the
// very end.
INSTANTIATE_TEST_SUITE_P(Rule, InterstitialRuleTest,
                         ::testing::Values(InterstitialCase{0, {0, 1, 2, 3}, {0, 1, 2, 3}},
                                           InterstitialCase{1, {0, 1, 2, 3, 4, 5, 6}, {0, 0, 1, 1, 2, 2, 3}},
                                           // a replayed first level is never counted
                                           InterstitialCase{1, {0, 0, 1, 0, 2}, {0, 0, 0, 0, 1}}));

TEST_F(GameStateManagerTest, TheInterstitialWaitsForTheDelay) {
    fake.overallLevel = 4;
    gsm->SetGameState(GameState::LevelComplete);
    // 30 frames are 0.5 s, before the delay ends; ten more make 0.667 s, after it.
    Frames(30);
    EXPECT_EQ(ads->interstitialRequests(), 0);
    Frames(10);
    EXPECT_EQ(ads->interstitialRequests(), 1);
}

TEST_F(GameStateManagerTest, FirstJoystickTouchStartsTheLevelOnlyFromTheMainMenu) {
    struct Case {
        int overallLevel;
        bool videoReady;
        Calls calls;
    };
    // The saved level counts from 0 and the statistic from 1, so level 2 is reported as 3. The
    // hint text belongs to level 0 alone. The skin offer needs a ready video and is absent at
    // levels 0 and 1 even with one; both rows for level 2 differ only in that.
    const std::vector<Case> cases = {
        {0,
         true,
         {"OpenGameplayScreen", "SetCameraGameplay", "ShowPraiseText:移动中才会攻击", "LevelStartStat:1",
          "HideBanner"}},
        {1, true, {"OpenGameplayScreen", "SetCameraGameplay", "LevelStartStat:2", "HideBanner"}},
        {2,
         true,
         {"OpenGameplayScreen", "SetCameraGameplay", "OpenTrySkinOffer", "LevelStartStat:3", "HideBanner"}},
        {2, false, {"OpenGameplayScreen", "SetCameraGameplay", "LevelStartStat:3", "HideBanner"}},
        {5,
         true,
         {"OpenGameplayScreen", "SetCameraGameplay", "OpenTrySkinOffer", "LevelStartStat:6", "HideBanner"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.overallLevel);
        fake.overallLevel = c.overallLevel;
        fake.videoReady = c.videoReady;
        gsm->SetGameState(GameState::MainMenu);
        // Drops the calls made on entering the main menu, so the log starts with the touch.
        Clear();
        EXPECT_TRUE(gsm->StartLevelOnFirstTouch());
        EXPECT_EQ(fake.calls, c.calls);
        EXPECT_EQ(events, Calls{"LevelStart"});
        EXPECT_EQ(gsm->CurrentGameState(), GameState::Gameplay);
    }
    // Later touches of the same level, and touches in a shop, are plain joystick presses.
    for (GameState s :
         {GameState::Gameplay, GameState::Shop, GameState::LevelComplete, GameState::LevelFailed}) {
        SCOPED_TRACE(ToString(s));
        gsm->SetGameState(s);
        Clear();
        // False tells the caller that no level was started; the state, the calls and the events
        // must all stay untouched.
        EXPECT_FALSE(gsm->StartLevelOnFirstTouch());
        EXPECT_TRUE(fake.calls.empty());
        EXPECT_TRUE(events.empty());
        EXPECT_EQ(gsm->CurrentGameState(), s);
        Seconds(1);
    }
}

TEST_F(GameStateManagerTest, StateObserverSeesEachChangeBeforeItsEvents) {
    Calls trace;
    // Both observers write to one list, which makes their relative order visible.
    EventManager::SetRaiseObserver(
        [&](EventName e) { trace.push_back(std::string("event:") + ToString(e)); });
    gsm->SetStateObserver([&](GameState s) { trace.push_back(std::string("state:") + ToString(s)); });
    // A new manager is already in the main menu, so the touch starts the level without any earlier
    // SetGameState.
    gsm->StartLevelOnFirstTouch();
    gsm->SetGameState(GameState::LevelFailed);
    // State and event must alternate: a state observer that ran after the event would swap the
    // entries of a pair.
    EXPECT_EQ(trace, (Calls{"state:Gameplay", "event:LevelStart", "state:LevelFailed", "event:LevelFail"}));
}

}  // namespace
}  // namespace zb
