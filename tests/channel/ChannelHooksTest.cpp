/*
 * Runs the small channel components in a real world and frame loop, over services that record
 * calls or give scripted answers. A test sets a remote switch or the probe's answer, steps frames,
 * then reads the components' flags, the analytics events and the captured log. Services are bound
 * before the component that uses them is added. The log sink and RemoteConfigs are shared by the
 * whole process, so destructors put them back.
 */
#include <gtest/gtest.h>

#include "engine/channel/FixedConnectivityProbe.h"
#include "engine/channel/LoggingAnalyticsBackend.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/time/FrameLoop.h"
#include "src/channel/AnalyticsManager.h"
#include "src/channel/AttributionEventSender.h"
#include "src/channel/DisconnectionAdRequester.h"
#include "src/channel/IMediationAdManager.h"
#include "src/channel/InSceneAdActivator.h"
#include "src/channel/InternetChecker.h"
#include "src/channel/LevelCounter.h"
#include "src/channel/OpenEventScript.h"
#include "src/core/RemoteConfigs.h"

namespace zb {
namespace {

// Takes over the log sink for its lifetime. The sink holds a pointer to this object, so the object
// must stay where it was built until the destructor clears the sink.
struct LogCapture {
    std::vector<std::pair<LogLevel, std::string>> lines;
    LogCapture() {
        // The text is copied because a string_view does not own it and may dangle once the call
        // returns.
        Log::SetSink([this](LogLevel l, std::string_view m) { lines.emplace_back(l, std::string(m)); });
    }
    ~LogCapture() { Log::SetSink({}); }
    // Matches part of a line, but only at exactly the given level.
    bool Has(LogLevel level, const std::string& text) const {
        for (auto& [l, m] : lines)
            if (l == level && m.find(text) != std::string::npos) return true;
        return false;
    }
};

// The backends are declared before the world, so they are destroyed after it and components torn
// down with the world can still reach them. The probe starts offline.
struct HooksFixture : ::testing::Test {
    LoggingAnalyticsBackend analytics;
    FixedConnectivityProbe probe{false};
    World world;
    FrameLoop loop{world};
    Scene& scene = world.CreateScene("Game");
    HooksFixture() {
        world.services().Bind<AnalyticsBackend>(analytics);
        world.services().Bind<ConnectivityProbe>(probe);
    }
    // Adding 0.5 rounds to the nearest frame: 0.05 s gives 3 frames, 3 s gives 180.
    void RunSeconds(double s) { loop.Run(static_cast<int>(s * 60 + 0.5), 1.0f / 60); }
};

// --- In-scene ads ---

struct InSceneAdsTest : HooksFixture {
    // InSceneAds is static, so the last case's value would leak into later tests in the same
    // process.
    ~InSceneAdsTest() override { RemoteConfigs::InSceneAds = 1; }
    struct Made {
        InSceneAdActivator* activator;
        Component* banner;
        Component* video;
    };
    // The fields are filled inside the Instantiate callback because the test looks at the result
    // without running a frame, so the activator must already have them when it acts. With startOn
    // false the banner is off through its object and the video through its component, which covers
    // both ways of being off.
    Made Build(bool isActivate, bool startOn) {
        Made m{};
        scene.Instantiate("Level", [&](GameObject& root) {
            m.banner = &scene.CreateGameObject("Billboard", &root.transform()).AddComponent<Component>();
            m.video = &scene.CreateGameObject("Screen", &root.transform()).AddComponent<Component>();
            m.banner->gameObject().SetActive(startOn);
            m.video->SetEnabled(startOn);
            m.activator = &root.AddComponent<InSceneAdActivator>();
            m.activator->isActivate = isActivate;
            m.activator->inSceneBanners = {m.banner};
            m.activator->inSceneVideos = {m.video};
        });
        return m;
    }
};

// Both switches must agree, and the remote one must be exactly 1: the last case shows that 2
// counts as off. Each case runs from both starting states, so the activator has to switch things
// on as well as off. Object and component are both checked for each ad.
TEST_F(InSceneAdsTest, AdObjectsAreOnOnlyWhenAllowedHereAndRemotely) {
    struct Case {
        bool isActivate;
        int inSceneAds;
        bool on;
    };
    const Case cases[] = {
        {true, 1, true}, {false, 1, false}, {true, 0, false}, {false, 0, false}, {true, 2, false}};
    for (const Case& c : cases) {
        for (bool startOn : {false, true}) {
            SCOPED_TRACE(testing::Message() << "isActivate " << c.isActivate << ", InSceneAds "
                                            << c.inSceneAds << ", starting " << (startOn ? "on" : "off"));
            RemoteConfigs::InSceneAds = c.inSceneAds;
            Made m = Build(c.isActivate, startOn);
            for (Component* ad : {m.banner, m.video}) {
                EXPECT_EQ(ad->gameObject().activeSelf(), c.on);
                EXPECT_EQ(ad->enabled(), c.on);
            }
        }
    }
}

// --- Reconnection ---

struct CountingMediation : Component, IMediationAdManager {
    int requests = 0;
    void RequestAllAds() override { ++requests; }
};

// Being offline from the start asks for nothing; only a change from offline to online does. In
// round 2, for example, going online takes the count from 1 to 2, and dropping the connection
// leaves it at 2.
TEST_F(HooksFixture, EachReturnOfTheConnectionRequestsAdsExactlyOnce) {
    GameObject& go = scene.CreateGameObject("Ads");
    auto& checker = go.AddComponent<InternetChecker>();
    auto& mediation = go.AddComponent<CountingMediation>();
    auto& requester = go.AddComponent<DisconnectionAdRequester>();
    LogCapture log;

    RunSeconds(3);
    EXPECT_FALSE(checker.IsInternetAvilable);
    EXPECT_EQ(mediation.requests, 0);

    for (int round = 1; round <= 3; ++round) {
        probe.SetOnline(true);
        RunSeconds(3);
        EXPECT_TRUE(checker.IsInternetAvilable);
        EXPECT_TRUE(requester.isConnectAfterDisconnect);
        EXPECT_EQ(mediation.requests, round);
        probe.SetOnline(false);
        RunSeconds(3);
        // Both flags must fall with the connection, so that the next return counts as a new one.
        EXPECT_FALSE(requester.isConnectAfterDisconnect);
        EXPECT_FALSE(requester.IsAdWasRequestedAfterDisconnect);
        EXPECT_EQ(mediation.requests, round);
    }
    EXPECT_TRUE(log.Has(LogLevel::Info, "Ads was requested after network connect"));
}

// With a check each second, 10 s should give about 10. The range of 9 to 11 leaves room for where
// the first and last checks fall, yet is far below one per step.
TEST_F(HooksFixture, ConnectivityChecksArePacedNotOnePerPhysicsStep) {
    GameObject& go = scene.CreateGameObject("Ads");
    auto& checker = go.AddComponent<InternetChecker>();
    checker.checkIntervalSeconds = 1.0f;
    RunSeconds(10);  // 500 physics steps
    EXPECT_GE(probe.checks(), 9);
    EXPECT_LE(probe.checks(), 11);
}

// Answers only when the test says so, like a slow network.
struct SlowProbe : ConnectivityProbe {
    // Callbacks are kept in the order of the checks, so index 0 answers the first one.
    std::vector<std::function<void(bool)>> waiting;
    void Check(std::function<void(bool)> done) override { waiting.push_back(std::move(done)); }
};

// Switching the object off stops the routine while its check is still unanswered. If the checker
// went on believing that check was in flight, it would never start another; the second entry in
// the waiting list proves that it does.
TEST_F(HooksFixture, ACheckCutShortBySwitchingOffDoesNotStopLaterChecks) {
    SlowProbe slow;
    // Replaces the fixture's probe, and has to come before the checker is added.
    world.services().Bind<ConnectivityProbe>(slow);
    GameObject& go = scene.CreateGameObject("Ads");
    auto& checker = go.AddComponent<InternetChecker>();
    RunSeconds(2);
    ASSERT_EQ(slow.waiting.size(), 1u) << "one check in flight at a time";
    go.SetActive(false);
    slow.waiting[0](true);  // the answer lands after the routine stopped
    go.SetActive(true);
    RunSeconds(2);
    ASSERT_EQ(slow.waiting.size(), 2u);
    slow.waiting[1](true);
    // Six frames give the checker time to take up the answer.
    RunSeconds(0.1);
    EXPECT_TRUE(checker.IsInternetAvilable);
}

// The flag is set even though there is nobody to ask, so it means that the return was handled, not
// that a request went out. The manager pointer stays null and must not be called.
TEST_F(HooksFixture, RequesterWithoutAMediationManagerOnlyKeepsItsFlags) {
    GameObject& go = scene.CreateGameObject("Ads");
    go.AddComponent<InternetChecker>();
    auto& requester = go.AddComponent<DisconnectionAdRequester>();
    LogCapture log;
    probe.SetOnline(true);
    RunSeconds(2);
    EXPECT_TRUE(requester.IsAdWasRequestedAfterDisconnect);
    EXPECT_EQ(requester.currentMediationAdManager, nullptr);
}

// --- Analytics and attribution ---

TEST_F(HooksFixture, AnalyticsStartsAndReportsEveryErrorLineAsException) {
    auto& manager = scene.CreateGameObject("Analytics").AddComponent<AnalyticsManager>();
    RunSeconds(0.05);
    EXPECT_TRUE(analytics.initialized());
    manager.OnLogMessage(LogLevel::Info, "fine");
    manager.OnLogMessage(LogLevel::Warning, "hmm");
    manager.OnLogMessage(LogLevel::Error, "boom");
    manager.OnLogMessage(LogLevel::Error, "boom again");
    // Two error lines give two events; the info and warning lines give none. The event carries a
    // fixed name, not the text of the line.
    EXPECT_EQ(analytics.events(), (std::vector<std::string>{"design Exception", "design Exception"}));
}

// The real log reaches the manager however its output is captured; a backend that itself logs
// an error while reporting does not report that line again.
TEST_F(HooksFixture, AnalyticsHearsTheLogAndReportsEachErrorLineOnce) {
    // Logs an error from inside the report of an error. Without a guard in the manager, each
    // report would cause another and the calls would never end.
    struct Noisy : LoggingAnalyticsBackend {
        void DesignEvent(const std::string& name) override {
            LoggingAnalyticsBackend::DesignEvent(name);
            Log::Error("analytics: send failed");
        }
    } noisy;
    world.services().Bind<AnalyticsBackend>(noisy);
    LogCapture log;
    auto& manager = scene.CreateGameObject("Analytics").AddComponent<AnalyticsManager>();
    RunSeconds(0.05);
    Log::Info("loaded");
    Log::Warning("no sprite named x");
    Log::Error("levels.json: field \"stages\" is missing");
    EXPECT_EQ(noisy.events(), std::vector<std::string>{"design Exception"});
    // The inner error still reaches the sink: it is kept from being reported, not from being
    // logged.
    EXPECT_TRUE(log.Has(LogLevel::Error, "send failed"));
    scene.Destroy(manager.gameObject());
    // Lets the destruction take effect before the next error. The manager must have stopped
    // listening by then, or the log would call into a destroyed object.
    RunSeconds(0.05);
    Log::Error("after the manager is gone");
    EXPECT_EQ(noisy.events().size(), 1u);
}

struct FixedLevel : LevelCounter {
    int level = 0;
    int OverallLevel() const override { return level; }
};

TEST_F(HooksFixture, AttributionReportsTheCompletedLevelAndSurvivesSceneLoads) {
    FixedLevel save;
    save.level = 7;
    auto& sender = scene.CreateGameObject("Attribution").AddComponent<AttributionEventSender>();
    sender.Construct(&save);
    EXPECT_EQ(AttributionEventSender::instance.get(), &sender);
    // No frame has run yet, so the sender must already have moved itself out of the game scene.
    EXPECT_EQ(&sender.scene(), &world.persistentScene());
    LogCapture log;
    sender.SendValueLevelComplete();
    EXPECT_EQ(analytics.events(), std::vector<std::string>{"attribution level_complete 7"});
    EXPECT_TRUE(log.Has(LogLevel::Info, "OverallLevel 7"));
}

// Construct is left out on purpose, so there is no level to read. The call must turn that into an
// error line and send no event.
TEST_F(HooksFixture, AttributionFailureIsLoggedNotThrown) {
    auto& sender = scene.CreateGameObject("Attribution").AddComponent<AttributionEventSender>();
    LogCapture log;
    EXPECT_NO_THROW(sender.SendValueLevelComplete());
    EXPECT_TRUE(log.Has(LogLevel::Error, "SendValueLevelComplete error: no save manager"));
    EXPECT_TRUE(analytics.events().empty());
}

// The script sits on the child, yet its parent must survive the unload too. Comparing addresses
// shows that these are the same objects and not copies.
TEST_F(HooksFixture, OpenEventScriptKeepsItsWholeObjectAcrossSceneLoads) {
    GameObject& root = scene.CreateGameObject("Events");
    GameObject& child = scene.CreateGameObject("Listener", &root.transform());
    child.AddComponent<OpenEventScript>();
    RunSeconds(0.05);
    world.UnloadScene(scene);
    EXPECT_EQ(world.Find("Events"), &root);
    EXPECT_EQ(world.Find("Listener"), &child);
}

}  // namespace
}  // namespace zb
