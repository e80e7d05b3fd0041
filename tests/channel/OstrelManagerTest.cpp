/*
 * Runs OstrelManager against a recording SDK. A test sets the channel, video readiness or level
 * rule, calls the manager, then reads back the SDK's calls, statistics and open slots along with
 * the tips, wallet and reward count. Videos are answered by hand through CompleteVideo, so the
 * test decides when, how often and with which result a request ends. RunSeconds steps the clock,
 * which lets the grace period, the delayed banner swap and the start-up event be pinned to
 * fractions of a second. The isNewUser preference is shared state: while it is 1, interstitials
 * are refused, so tests that expect one clear it or wait first.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "src/channel/ChannelButton.h"
#include "tests/channel/ChannelFixture.h"

namespace zb {
namespace {

using test::ChannelFixture;

// The manager is built together with the fixture, so a test body can still change preferences,
// channel or time scale before it first steps the loop.
struct OstrelManagerTest : ChannelFixture {
    OstrelManager& manager = CreateManager();
    int rewards = 0;
    // Counts grants instead of setting a flag, so a double payment shows up as 2.
    OstrelManager::Callback reward = [this] { ++rewards; };

    // Adds the result of the && as 0 or 1. The kind is compared too, so a level event with the
    // same id is not counted.
    size_t CustomStats(const std::string& id) const {
        size_t n = 0;
        for (auto& s : sdk.stats()) n += s.kind == StatEvent::Kind::Custom && s.id == id;
        return n;
    }
};

// --- Rewarded video ---

TEST_F(OstrelManagerTest, TestChannelsGrantAtOnceWithoutVideoOrStatistics) {
    for (const char* channel : {"sucai", "common"}) {
        SCOPED_TRACE(channel);
        sdk.SetChannel(channel);
        // The counter and the statistics outlive a pass of this loop, so the counter is zeroed and
        // the statistics are compared with their size before the call.
        rewards = 0;
        size_t statsBefore = sdk.stats().size();
        manager.OnShowAd("double_mfzs", reward);
        EXPECT_EQ(rewards, 1) << "granted before OnShowAd returned";
        EXPECT_EQ(sdk.stats().size(), statsBefore);
        EXPECT_TRUE(sdk.videoRequests().empty());
        EXPECT_TRUE(tips.empty());
    }
}

TEST_F(OstrelManagerTest, NoVideoReadyShowsTheTipAndGrantsNothing) {
    sdk.SetVideoReady("pass_mfzs", false);
    manager.OnShowAd("pass_mfzs", reward);
    // Three seconds go by so that a grant or a video request made late would be caught as well.
    RunSeconds(3);
    EXPECT_EQ(rewards, 0);
    // Comparing the whole vector also proves that the tip appeared exactly once.
    EXPECT_EQ(tips, std::vector<std::string>{"沒有视频广告"});
    EXPECT_TRUE(sdk.videoRequests().empty());
    EXPECT_EQ(CustomStats("ad_video_ready"), 0u);
    EXPECT_TRUE(Traced("OnShowAd", "pass_mfzs", "no_video"));
}

TEST_F(OstrelManagerTest, RewardIsGrantedOnlyInsideTheCompletionAndOnlyOnce) {
    sdk.SetVideoReady("double_mfzs", true);
    manager.OnShowAd("double_mfzs", reward);
    // ASSERT stops the test here, because the next line indexes the first request.
    ASSERT_EQ(sdk.videoRequests().size(), 1u);
    EXPECT_EQ(sdk.videoRequests()[0].title, "double_mfzs");
    // The statistic is sent when the video is requested, not when it has been watched. ASSERT
    // protects the back() call below, which is undefined on an empty list.
    ASSERT_EQ(CustomStats("ad_video_ready"), 1u);
    EXPECT_EQ(sdk.stats().back().attrs, (std::map<std::string, std::string>{{"ad_pos", "double_mfzs"}}));
    EXPECT_EQ(rewards, 0) << "nothing before the video was watched";

    // The first argument picks the request by its index in videoRequests. The flag in the result
    // is the one that pays coins when true, so it is false here.
    sdk.CompleteVideo(0, {VideoResult::kSuccess, false});
    EXPECT_EQ(rewards, 1);
    // An SDK that reports the same video again must not pay twice.
    sdk.CompleteVideo(0, {VideoResult::kSuccess, false});
    // The repeat now carries the coin flag. The request has already been answered, so neither the
    // reward nor the coins may follow, and wallet.payments stays 0.
    sdk.CompleteVideo(0, {VideoResult::kSuccess, true});
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(wallet.payments, 0);
    EXPECT_TRUE(tips.empty());
    EXPECT_TRUE(Traced("VideoDone", "double_mfzs", "granted"));
    EXPECT_TRUE(Traced("VideoDone", "double_mfzs", "duplicate_ignored"));
}

// The guard against double grants has to belong to the request and not to the manager: one shared
// flag would let the first answer swallow the other request's reward.
TEST_F(OstrelManagerTest, TwoRequestsAreTwoRewardsEachGrantedOnce) {
    sdk.SetAllVideosReady(true);
    int a = 0, b = 0;
    manager.OnShowAd("shop_mfzs", [&] { ++a; });
    manager.OnShowAd("home_mfzs", [&] { ++b; });
    // Answers arrive as 1, 0, 1. The newer request finishes first, and its repeat comes after the
    // older one was granted; both counters must still end at 1.
    sdk.CompleteVideo(1);
    sdk.CompleteVideo(0);
    sdk.CompleteVideo(1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

TEST_F(OstrelManagerTest, FailedVideoOrMissingCallbackShowsTheFailureTip) {
    sdk.SetAllVideosReady(true);
    manager.OnShowAd("box_mfzs", reward);
    sdk.CompleteLastVideo({VideoResult::kClosed, false});
    // A successful video with nothing to call is reported to the player just like a failed one, so
    // the same tip is expected twice below.
    manager.OnShowAd("box_mfzs", nullptr);
    sdk.CompleteLastVideo({VideoResult::kSuccess, false});
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(tips, (std::vector<std::string>{"打开视频失败", "打开视频失败"}));
    // A failed completion still counts as the answer: a late success for it pays nothing.
    sdk.CompleteVideo(0, {VideoResult::kSuccess, false});
    EXPECT_EQ(rewards, 0);
}

TEST_F(OstrelManagerTest, SecondVideoPaysAThousandCoinsOnceAfterTheReward) {
    sdk.SetAllVideosReady(true);
    std::vector<std::string> order;
    wallet.coins = 0;
    // The callback records the balance at the moment it runs. "coins=0" therefore proves that the
    // reward comes before the 1000 coins are added.
    manager.OnShowAd("sign_mfzs", [&] { order.push_back("reward coins=" + std::to_string(wallet.coins)); });
    sdk.CompleteLastVideo({VideoResult::kSuccess, true});
    // No new request was opened, so this answers the same video again; payments must stay at 1 and
    // the balance at 1000.
    sdk.CompleteLastVideo({VideoResult::kSuccess, true});
    EXPECT_EQ(order, std::vector<std::string>{"reward coins=0"});
    EXPECT_EQ(wallet.coins, 1000);
    EXPECT_EQ(wallet.payments, 1);
    EXPECT_EQ(tips, std::vector<std::string>{"获得1000资金"});
}

TEST_F(OstrelManagerTest, CompletionAfterTheManagerIsGoneGrantsNothing) {
    sdk.SetAllVideosReady(true);
    manager.OnShowAd("skin", reward);
    // Unloading the persistent scene destroys the manager while its video is still open. The
    // reference must not be used from here on; only the SDK's late answer is left to arrive.
    world.UnloadScene(world.persistentScene());
    sdk.CompleteLastVideo();
    EXPECT_EQ(rewards, 0);
}

TEST_F(OstrelManagerTest, ButtonFollowsReadinessOrTestChannel) {
    struct Case {
        const char* channel;
        bool ready;
        bool shown;
    };
    // The two vivo rows show that readiness decides on an ordinary channel. The sucai and common
    // rows show the button although no video is ready, matching the immediate grant in OnShowAd.
    const Case cases[] = {
        {"vivo", true, true}, {"vivo", false, false}, {"sucai", false, true}, {"common", false, true}};
    GameObject& button = boot.CreateGameObject("Button");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.channel) + (c.ready ? " ready" : " not ready"));
        sdk.SetChannel(c.channel);
        sdk.SetVideoReady("gift_mfzs", c.ready);
        // Starts the button in the opposite state, so CheckAdReady has to write it in both
        // directions. For vivo without a video it begins visible and must end hidden.
        button.SetActive(!c.shown);
        manager.CheckAdReady("gift_mfzs", &button);
        EXPECT_EQ(button.activeSelf(), c.shown);
        // The overload without a button returns plain readiness: for sucai with no video it gives
        // false although the button above was shown.
        EXPECT_EQ(manager.CheckAdReady("gift_mfzs"), c.ready) << "no test-channel override";
    }
    // A null button is accepted; the check is that the call returns normally.
    manager.CheckAdReady("gift_mfzs", nullptr);
}

// --- Interstitials ---

TEST_F(OstrelManagerTest, InterstitialsFollowChannelPlacementAndNewUser) {
    struct Case {
        const char* channel;
        const char* operation;
        bool shown;
    };
    // Plaque shows on vivo and oppo, NoOppo is held back on oppo, and Oppo shows there alone among
    // these channels. On sucai and common the rows expect no interstitial from any of the three
    // calls.
    const Case cases[] = {
        {"vivo", "Plaque", true},   {"vivo", "NoOppo", true},    {"vivo", "Oppo", false},
        {"oppo", "Plaque", true},   {"oppo", "NoOppo", false},   {"oppo", "Oppo", true},
        {"sucai", "Plaque", false}, {"common", "NoOppo", false}, {"sucai", "Oppo", false},
    };
    // Without this the preference would read as 1 and the new-user rule would refuse all the rows,
    // hiding the channel rule under test.
    prefs.SetInt("isNewUser", 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.channel) + " " + c.operation);
        sdk.SetChannel(c.channel);
        // The call log grows over the whole loop, so a case is judged by the difference: 1 if
        // shown, 0 if not.
        size_t before = sdk.CountCalls("ShowInterstitial game_win");
        std::string op = c.operation;
        if (op == "Plaque") manager.OnShowAdPlaque("game_win", 5);
        if (op == "NoOppo") manager.OnShowAdPlaqueNoOppo("game_win", 5);
        if (op == "Oppo") manager.OnShowAdPlaqueOppo("game_win", 5);
        EXPECT_EQ(sdk.CountCalls("ShowInterstitial game_win") - before, c.shown ? 1u : 0u);
    }
}

TEST_F(OstrelManagerTest, NoInterstitialForANewUserOrWhereTheLevelRuleSaysNo) {
    sdk.SetAllowedRule(
        [](const std::string& title, int level) { return title == "game_fail" && level >= 3; });
    // Level 4 of game_fail satisfies the rule above, which leaves the new-user check as the sole
    // reason for the refusal.
    manager.OnShowAdPlaque("game_fail", 4);
    EXPECT_EQ(sdk.CountCalls("ShowInterstitial game_fail"), 0u) << "isNewUser defaults to 1";
    EXPECT_TRUE(Traced("OnShowAdPlaque", "game_fail", "new_user"));
    prefs.SetInt("isNewUser", 0);
    // Two refusals by the rule: level 2 is below 3, and game_in has the wrong title although level
    // 4 is high enough.
    manager.OnShowAdPlaque("game_fail", 2);
    manager.OnShowAdPlaque("game_in", 4);
    EXPECT_EQ(sdk.CountCalls("ShowInterstitial game_fail"), 0u);
    EXPECT_TRUE(Traced("OnShowAdPlaque", "game_fail", "not_allowed"));
    // Level 3 is the lowest level the rule accepts.
    manager.OnShowAdPlaque("game_fail", 3);
    EXPECT_EQ(sdk.CountCalls("ShowInterstitial game_fail"), 1u);
    EXPECT_EQ(sdk.CountCalls("ShowInterstitial game_in"), 0u);
}

TEST_F(OstrelManagerTest, OppoBlockedInterstitialIsLoggedAsADiagnostic) {
    std::vector<std::string> errors;
    Log::SetSink([&](LogLevel l, std::string_view m) {
        // The diagnostic is expected at Info level, so lines of other levels are not collected.
        if (l == LogLevel::Info) errors.emplace_back(m);
    });
    sdk.SetChannel("oppo");
    // isNewUser is still at its default here, so the channel message must be logged even for a
    // player who would get no interstitial anyway.
    manager.OnShowAdPlaqueNoOppo("game_win", 5);
    // The sink refers to the local vector and has to be removed before the test returns.
    Log::SetSink({});
    EXPECT_EQ(errors, std::vector<std::string>{"oppo插屏页面打开主动弹出"});
}

// --- New-user grace period and start-up ---

TEST_F(OstrelManagerTest, StartSendsLoadingEventAndGracePeriodEndsAfterFiveSeconds) {
    prefs.DeleteAll();
    prefs.SetInt("isNewUser", 1);
    sdk.SetAllowedRule([](const std::string&, int) { return true; });
    // The loading event needs the loop to run; a tenth of a second is enough for it.
    RunSeconds(0.1);
    EXPECT_EQ(CustomStats("app_loading_show"), 1u);
    // Now 4.9 s in total, just short of the five-second limit, so the preference must still be 1.
    RunSeconds(4.8);
    EXPECT_EQ(prefs.GetInt("isNewUser", 1), 1);
    // The level rule allows everything in this test, so the refusal comes from the grace period.
    manager.OnShowAdPlaque("game_in", 10);
    EXPECT_EQ(sdk.CountCalls("ShowInterstitial game_in"), 0u);
    // At 5.1 s the limit has passed, and the same call that was refused above now goes through.
    RunSeconds(0.2);
    EXPECT_EQ(prefs.GetInt("isNewUser", 1), 0);
    manager.OnShowAdPlaque("game_in", 10);
    EXPECT_EQ(sdk.CountCalls("ShowInterstitial game_in"), 1u);
    EXPECT_EQ(CustomStats("app_loading_show"), 1u);
}

TEST_F(OstrelManagerTest, GracePeriodRunsInGameTime) {
    world.time().timeScale = 0.5f;
    // At half speed 9.8 s of stepping is 4.9 s of game time. The next 0.4 s brings it to 5.1 s, so
    // the change must fall between the two checks.
    RunSeconds(9.8);
    EXPECT_EQ(prefs.GetInt("isNewUser", 1), 1);
    RunSeconds(0.4);
    EXPECT_EQ(prefs.GetInt("isNewUser", 1), 0);
}

TEST_F(OstrelManagerTest, NewUserIsClearedAgainAMinuteLaterWithItsLogLine) {
    std::vector<std::string> errors;
    Log::SetSink([&](LogLevel l, std::string_view m) {
        // Filters by text, since other Info lines may be logged meanwhile. One match is expected
        // in total, so the first clearing at five seconds must not write this line.
        if (l == LogLevel::Info && m.find("新用户") != std::string_view::npos) errors.emplace_back(m);
    });
    RunSeconds(5.1);
    prefs.SetInt("isNewUser", 1);  // something put it back meanwhile
    // The second clearing is due at 65 s, a minute after the first. This stops at 64.9 s, where
    // the value put back is still there; 0.2 s later it is gone.
    RunSeconds(59.8);
    EXPECT_EQ(prefs.GetInt("isNewUser"), 1);
    RunSeconds(0.2);
    Log::SetSink({});
    EXPECT_EQ(prefs.GetInt("isNewUser"), 0);
    EXPECT_EQ(errors, std::vector<std::string>{"已经不是新用户"});
}

TEST_F(OstrelManagerTest, ManagerSurvivesSceneLoadsAndALaterDuplicateDestroysItself) {
    EXPECT_EQ(OstrelManager::instance.get(), &manager);
    // Living in the persistent scene is what lets the manager outlast the unloading of the boot
    // scene below.
    EXPECT_EQ(&manager.scene(), &world.persistentScene());
    RunSeconds(0.05);
    world.UnloadScene(boot);
    EXPECT_EQ(OstrelManager::instance.get(), &manager);

    Scene& again = world.CreateScene("Bootstrap");
    GameObject& dup = again.CreateGameObject("OstrelManager");
    // AddComponent still returns a reference, but the duplicate has already destroyed itself. Only
    // its destroyed state is read, and the static instance must keep pointing to the first
    // manager.
    auto& second = dup.AddComponent<OstrelManager>();
    EXPECT_TRUE(second.IsDestroyed());
    EXPECT_EQ(OstrelManager::instance.get(), &manager);
    // Gives the duplicate time in which a start-up event of its own would appear; the count must
    // remain 1.
    RunSeconds(0.1);
    EXPECT_EQ(CustomStats("app_loading_show"), 1u) << "only the first sends its start-up event";
}

// --- Banner and slots ---

struct OstrelSlotsTest : OstrelManagerTest {
    // In these tests mainHT goes with the mini video and bottomHT with the message slot.
    GameObject& mainHT = boot.CreateGameObject("MainHT");
    GameObject& bottomHT = boot.CreateGameObject("BottomHT");
    // Both objects start inactive, so finding one active later proves that the manager switched it
    // on.
    OstrelSlotsTest() {
        manager.m_mainHT = &mainHT;
        manager.m_bottomHT = &bottomHT;
        mainHT.SetActive(false);
        bottomHT.SetActive(false);
    }
};

TEST_F(OstrelSlotsTest, MessageSlotReplacesTheBannerAfterAFifthOfASecondEvenWhenPaused) {
    manager.ShowAdBanner();
    world.time().timeScale = 0;  // the exit panel pauses the game before showing the slot
    manager.OnShowMSG("load_msg");
    EXPECT_TRUE(bottomHT.activeSelf());
    EXPECT_TRUE(sdk.openSlots().count("load_msg"));
    // At 0.15 s the banner is still open beside the message slot, and at 0.25 s it is closed. With
    // the time scale at 0 a delay in game time would never end, so the swap has to count unscaled
    // time.
    RunSeconds(0.15);
    EXPECT_TRUE(sdk.openSlots().count("banner"));
    RunSeconds(0.1);
    EXPECT_FALSE(sdk.openSlots().count("banner"));
}

TEST_F(OstrelSlotsTest, HidingTheMessageSoonAfterShowingItKeepsTheBanner) {
    manager.ShowAdBanner();
    manager.OnShowMSG("load_msg");
    // Hides the message 0.05 s after showing it, well before the swap is due at 0.2 s. The half
    // second that follows runs past that moment, so a swap left pending would close the banner and
    // fail the test.
    RunSeconds(0.05);
    manager.OnHideMSG("load_msg");
    RunSeconds(0.5);
    EXPECT_FALSE(bottomHT.activeSelf());
    EXPECT_FALSE(sdk.openSlots().count("load_msg"));
    EXPECT_TRUE(sdk.openSlots().count("banner")) << "a pending swap must not close the banner brought back";
}

TEST_F(OstrelSlotsTest, TestChannelsShowNoSlotsButHidingStillWorks) {
    sdk.SetChannel("sucai");
    manager.ShowAdBanner();
    manager.OnShowVesk();
    manager.OnShowMSG("load_msg");
    EXPECT_TRUE(sdk.openSlots().empty());
    EXPECT_FALSE(mainHT.activeSelf());
    EXPECT_FALSE(bottomHT.activeSelf());

    // Switched on by hand, because OnShowVesk did nothing on this channel. Hiding must work
    // regardless, so that a slot opened earlier can't be left on screen.
    mainHT.SetActive(true);
    manager.OnHideVesk();
    EXPECT_FALSE(mainHT.activeSelf());
    EXPECT_EQ(sdk.CountCalls("CloseSlot mini_video"), 1u);
}

TEST_F(OstrelSlotsTest, MiniVideoShowsInItsRectangleWhenReady) {
    manager.OnShowVesk();
    EXPECT_TRUE(mainHT.activeSelf());
    EXPECT_EQ(sdk.CountCalls("FillRect mini_video whenReady"), 1u);
    manager.OnHideVesk();
    EXPECT_FALSE(mainHT.activeSelf());
    EXPECT_FALSE(sdk.openSlots().count("mini_video"));
}

TEST_F(OstrelSlotsTest, TipsWithoutASinkDoNothing) {
    manager.m_tip = nullptr;
    // With no sink the text is dropped and not kept for later: once a sink is set again, only the
    // second tip arrives.
    manager.ShowTip("金币不足");
    manager.m_tip = [this](const std::string& t) { tips.push_back(t); };
    manager.ShowTip("钥匙不足");
    EXPECT_EQ(tips, std::vector<std::string>{"钥匙不足"});
}

// --- Statistics and channel ---

TEST_F(OstrelManagerTest, LevelStatisticsCarryTheLevelAsDecimalText) {
    manager.OnTjStartLevel(3);
    manager.OnTjLevelFail(12);
    manager.OnTjStartWin(100);
    manager.OnTjCustom("skin", "Weapon", "4");
    const auto& s = sdk.stats();
    // ASSERT keeps the end() - 4 below from reaching in front of the first element.
    ASSERT_GE(s.size(), 4u);
    // The four calls above add one entry apiece, so the last four entries are theirs in call
    // order, whatever was recorded before them.
    auto last = s.end() - 4;
    EXPECT_EQ(last[0].kind, StatEvent::Kind::LevelStart);
    EXPECT_EQ(last[0].level, "3");
    EXPECT_EQ(last[1].kind, StatEvent::Kind::LevelFail);
    EXPECT_EQ(last[1].level, "12");
    EXPECT_EQ(last[1].reason, "");
    EXPECT_EQ(last[2].kind, StatEvent::Kind::LevelFinish);
    EXPECT_EQ(last[2].level, "100");
    EXPECT_EQ(last[3].attrs, (std::map<std::string, std::string>{{"Weapon", "4"}}));
}

// Stands in for a settings button: it keeps the last visibility, counts handler replacements and
// holds the handler so a test can click it directly.
struct FakeButton : ChannelButton {
    bool shown = true;
    int handlersReplaced = 0;
    std::function<void()> click;
    void SetShown(bool s) override { shown = s; }
    void ReplaceClickHandlers(std::function<void()> f) override {
        ++handlersReplaced;
        click = std::move(f);
    }
};

TEST_F(OstrelManagerTest, SettingsButtonsFollowTheChannel) {
    struct Case {
        const char* channel;
        bool exitDialog;
        bool feedback, moreGames, oppoText;
    };
    // The two oppo rows differ in the exit dialog alone, which decides the more-games button,
    // while the oppo text shows in both. The huawei row has an exit dialog too and still gets no
    // more-games button, so channel and dialog are both needed.
    const Case cases[] = {
        {"vivo", false, true, false, false},
        {"oppo", true, false, true, true},
        {"oppo", false, false, false, true},
        {"huawei", true, false, false, false},
    };
    GameObject& panel = boot.CreateGameObject("FeedbackPanel");
    GameObject& oppoText = boot.CreateGameObject("OppoText");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        sdk.SetChannel(c.channel);
        sdk.SetHasExitDialog(c.exitDialog);
        // New buttons for each case start out shown with no handlers replaced, so a hidden one was
        // hidden by this call.
        FakeButton fk, more, yh, ys;
        yh.shown = false;  // left as it was
        manager.OnShowBtnByChanel(&fk, &more, &yh, &ys, &panel, &oppoText);
        EXPECT_EQ(fk.shown, c.feedback);
        EXPECT_EQ(more.shown, c.moreGames);
        EXPECT_EQ(oppoText.activeSelf(), c.oppoText);
        EXPECT_FALSE(yh.shown);
        EXPECT_TRUE(ys.shown);
        // Handlers are set even on buttons that stay hidden, and exactly once, so repeated calls
        // can't stack several actions on one click.
        for (FakeButton* b : {&fk, &more, &yh, &ys}) EXPECT_EQ(b->handlersReplaced, 1);

        // Hidden first, so that the feedback click has to open it again.
        panel.SetActive(false);
        fk.click();
        EXPECT_TRUE(panel.activeSelf());
        size_t agreements = sdk.CountCalls("OpenUserAgreement");
        yh.click();
        ys.click();
        more.click();
        EXPECT_EQ(sdk.CountCalls("OpenUserAgreement"), agreements + 1);
    }
    manager.OnShowBtnByChanel(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    // Four channel cases with one click per button make four calls; the call with null pointers
    // adds none.
    EXPECT_EQ(sdk.CountCalls("OpenPrivacyPolicy"), 4u);
    EXPECT_EQ(sdk.CountCalls("OpenMoreGames"), 4u);
}

TEST_F(OstrelManagerTest, ChannelQueries) {
    sdk.SetChannel("oppo");
    EXPECT_TRUE(manager.GetChannel("oppo"));
    EXPECT_FALSE(manager.GetChannel("vivo"));
    // Without an argument the query is true for common and false for oppo, so it does not merely
    // ask whether a channel is set.
    EXPECT_FALSE(manager.GetChannel());
    sdk.SetChannel("common");
    EXPECT_TRUE(manager.GetChannel());
}

TEST_F(OstrelManagerTest, BackKeyOpensTheStoreDialogElseTheGamesExitPanel) {
    GameObject& exitPanel = boot.CreateGameObject("ExitPanel");
    exitPanel.SetActive(false);
    manager.m_exitPanel = &exitPanel;
    // No exit dialog is offered yet, so the key falls back to the game's own panel. Once the SDK
    // has one, the panel must stay closed.
    manager.OnBackKey();
    EXPECT_TRUE(exitPanel.activeSelf());
    exitPanel.SetActive(false);
    sdk.SetHasExitDialog(true);
    manager.OnBackKey();
    EXPECT_FALSE(exitPanel.activeSelf());
    EXPECT_EQ(sdk.CountCalls("OpenExitDialog"), 1u);
}

TEST_F(OstrelManagerTest, ServerConfigArrivesOnTheMainLoopAndNotOnFailure) {
    sdk.SetConfigValue("welcome", "hi");
    std::vector<std::string> got;
    manager.GetServerConfig("welcome", [&](const std::string& v) { got.push_back(v); });
    manager.GetServerConfig("missing", [&](const std::string& v) { got.push_back("missing=" + v); });
    // Both callbacks are still waiting: the answer is delivered by the loop and not inside
    // GetServerConfig.
    EXPECT_TRUE(got.empty());
    RunSeconds(0.05);
    // A key without a value still gets its callback, with an empty string, and the answers keep
    // the order of the requests.
    EXPECT_EQ(got, (std::vector<std::string>{"hi", "missing="}));
    sdk.SetConfigFetchSucceeds(false);
    manager.GetServerConfig("welcome", [&](const std::string& v) { got.push_back(v); });
    RunSeconds(0.05);
    // After a failed fetch the callback isn't run at all, so the two earlier entries remain the
    // only ones.
    EXPECT_EQ(got.size(), 2u);
}

TEST(OstrelManagerWithoutSdkTest, ABuildWithoutTheSdkIsAnOrdinaryChannelWithNoVideos) {
    // This test doesn't use the fixture, so it clears the manager's static state itself, before
    // building its world and again afterwards.
    OstrelManager::ResetStatics();
    {
        // The world lives in an inner block so that it and the manager are gone before the statics
        // are reset again. No SDK is set up for it.
        World world;
        FrameLoop loop(world);
        Scene& boot = world.CreateScene("Bootstrap");
        auto& m = boot.CreateGameObject("OstrelManager").AddComponent<OstrelManager>();
        std::vector<std::string> tips;
        m.m_tip = [&](const std::string& t) { tips.push_back(t); };
        int rewards = 0;
        Log::SetSink([](LogLevel, std::string_view) {});
        m.OnShowAd("skin", [&] { ++rewards; });
        m.OnShowAdPlaque("game_win", 10);
        loop.Run(10, 1.0f / 60);
        Log::SetSink({});
        EXPECT_FALSE(m.GetChannel());
        EXPECT_EQ(rewards, 0);
        // A missing SDK is handled like a video that isn't ready: one tip, no reward, and
        // GetChannel() is false.
        EXPECT_EQ(tips, std::vector<std::string>{"沒有视频广告"});
    }
    OstrelManager::ResetStatics();
}

}  // namespace
}  // namespace zb
