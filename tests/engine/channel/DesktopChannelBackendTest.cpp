/*
 * Runs the desktop channel backend against a temporary directory and plays its simulated services
 * through to their callbacks. Requests such as PlayVideo are queued or put on an overlay, and
 * Pump, given the current time, completes them. Statistics go to a line-based JSON file in the
 * same directory, which the tests read back. Links and log messages are captured in vectors, so no
 * browser is opened.
 */
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/channel/DesktopChannelBackend.h"
#include "engine/log/Log.h"
#include "tests/engine/channel/TempDir.h"

namespace zb {
namespace {

using test::TempDir;

struct DesktopChannelBackendTest : ::testing::Test {
    TempDir dir;
    std::vector<std::string> opened;
    std::vector<std::string> logged;
    // The sink keeps a pointer to the fixture, so TearDown has to replace it before the fixture is
    // destroyed.
    void SetUp() override {
        Log::SetSink([this](LogLevel level, std::string_view msg) {
            if (level >= LogLevel::Warning) logged.emplace_back(msg);
        });
    }
    void TearDown() override { Log::SetSink({}); }

    // An empty argument writes no file, which makes the backend start from its defaults. Calling
    // it twice in one test gives two backends on the same directory, as after a restart.
    DesktopChannelBackend Make(const std::string& channelJson = {}) {
        if (!channelJson.empty()) dir.Write("channel.json", channelJson);
        DesktopChannelSettings s;
        s.dataDir = dir.path;
        s.links.privacyPolicyUrl = "https://zipbrawl.example/privacy";
        s.links.termsOfUseUrl = "https://zipbrawl.example/terms";
        s.openUrl = [this](const std::string& url) { opened.push_back(url); };
        // Returned as a temporary, which C++17 builds directly in the caller's variable without a
        // copy or move.
        return DesktopChannelBackend(std::move(s));
    }

    // Parsing throws on a malformed line, so this suits only files in which each line is complete.
    std::vector<nlohmann::json> StatLines() const {
        std::vector<nlohmann::json> out;
        std::stringstream ss(dir.Read("stats.jsonl"));
        for (std::string line; std::getline(ss, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
};

TEST_F(DesktopChannelBackendTest, VideoIsATimedOverlayThatCompletesOnceWithSuccess) {
    auto sdk = Make(R"({"videoSeconds": 1.5, "videoReady": {"skin": true}})");
    // Pump takes an absolute time, not a step. The 1.5 s video therefore starts at 10.0, is half
    // done at 10.75 and ends at 11.5.
    sdk.Pump(10.0);
    std::vector<VideoResult> results;
    sdk.PlayVideo("skin", [&](const VideoResult& r) { results.push_back(r); });
    ASSERT_TRUE(sdk.overlay().has_value());
    EXPECT_EQ(sdk.overlay()->title, "skin");

    sdk.Pump(10.75);
    EXPECT_TRUE(results.empty());
    EXPECT_NEAR(sdk.overlay()->Progress(sdk.now()), 0.5f, 1e-4);
    sdk.Pump(11.49);
    EXPECT_TRUE(results.empty());
    sdk.Pump(11.5);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].code, VideoResult::kSuccess);
    EXPECT_FALSE(results[0].watchedAgain);
    EXPECT_FALSE(sdk.overlay().has_value());
    // Pumping long after the end must not deliver the result again.
    sdk.Pump(20.0);
    EXPECT_EQ(results.size(), 1u);
}

// Even a video of zero length, and one refused because box_mfzs is not listed, must wait for Pump.
// Callers can thus finish their own setup before a callback runs. Pumping at an unchanged time of
// 0 is enough to deliver all three.
TEST_F(DesktopChannelBackendTest, CompletionsNeverArriveInsideTheCallThatAsked) {
    auto sdk = Make(R"({"videoSeconds": 0, "videoReady": {"skin": true}})");
    int calls = 0;
    sdk.PlayVideo("skin", [&](const VideoResult&) { ++calls; });
    sdk.PlayVideo("box_mfzs", [&](const VideoResult&) { ++calls; });
    bool fetched = false;
    sdk.FetchConfig([&](bool ok) { fetched = ok; });
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(fetched);
    sdk.Pump(0.0);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(fetched);
}

TEST_F(DesktopChannelBackendTest, OneVideoAtATimeAndNoVideoWithoutFill) {
    auto sdk = Make(R"({"videoSeconds": 1, "videoReady": {"skin": true, "pass_mfzs": false}})");
    std::vector<std::pair<std::string, int>> results;
    auto record = [&](std::string title) {
        // The title is captured by value because it is a parameter of record and is gone by the
        // time the callback runs; results outlives the pumps, so a reference is enough.
        return [&, title](const VideoResult& r) { results.emplace_back(title, r.code); };
    };
    sdk.PlayVideo("skin", record("skin"));
    sdk.PlayVideo("skin", record("skin again"));
    sdk.PlayVideo("pass_mfzs", record("pass_mfzs"));
    sdk.Pump(0.1);
    // The refusals arrive at the first pump, ahead of the first video's success at 1.0. The
    // request made while that video plays gets kBusy, and the title marked false gets kNoFill.
    EXPECT_EQ(results, (std::vector<std::pair<std::string, int>>{{"skin again", VideoResult::kBusy},
                                                                 {"pass_mfzs", VideoResult::kNoFill}}));
    sdk.Pump(1.0);
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[2], (std::pair<std::string, int>{"skin", VideoResult::kSuccess}));
}

TEST_F(DesktopChannelBackendTest, ACallbackMayStartTheNextVideo) {
    auto sdk = Make(R"({"videoSeconds": 1, "videoReady": {"skin": true}})");
    int done = 0;
    sdk.PlayVideo("skin", [&](const VideoResult&) {
        ++done;
        sdk.PlayVideo("skin", [&](const VideoResult&) { ++done; });
    });
    sdk.Pump(1.0);
    EXPECT_EQ(done, 1);
    // The second video is up at once, so the first must have left the overlay before its callback
    // ran. It starts at 1.0 and therefore ends at 2.0.
    EXPECT_TRUE(sdk.overlay().has_value());
    sdk.Pump(2.0);
    EXPECT_EQ(done, 2);
}

TEST_F(DesktopChannelBackendTest, SecondVideoFlagComesFromTheFile) {
    auto sdk = Make(R"({"videoSeconds": 0, "videoReady": {"skin": true}, "secondVideo": true})");
    bool again = false;
    sdk.PlayVideo("skin", [&](const VideoResult& r) { again = r.watchedAgain; });
    sdk.Pump(0);
    EXPECT_TRUE(again);
}

TEST_F(DesktopChannelBackendTest, BrokenChannelFileIsReportedFieldByFieldAndDefaultsServe) {
    auto sdk = Make(R"({"channel": "oppo", "videoSeconds": "slow"})");
    EXPECT_EQ(sdk.ChannelName(), "oppo");
    // Only the bad field falls back to its default; the channel name beside it is kept.
    EXPECT_DOUBLE_EQ(sdk.config().videoSeconds, ChannelConfig{}.videoSeconds);
    ASSERT_EQ(sdk.loadErrors().size(), 1u);
    EXPECT_NE(sdk.loadErrors()[0].find("channel.json: field 'videoSeconds'"), std::string::npos);
    // The problem is also logged at warning level or above, which is what the sink in SetUp
    // records.
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged[0].find("videoSeconds"), std::string::npos);
}

TEST_F(DesktopChannelBackendTest, MissingChannelFileIsWrittenWithDefaults) {
    auto sdk = Make();
    EXPECT_TRUE(std::filesystem::exists(dir / "channel.json"));
    EXPECT_EQ(sdk.ChannelName(), "desktop");
    EXPECT_TRUE(sdk.IsVideoReady("double_mfzs"));
    EXPECT_FALSE(sdk.IsAllowedAtLevel("game_win", 2));
    EXPECT_TRUE(sdk.IsAllowedAtLevel("game_win", 3));
    // A placement the defaults do not name still gets an answer, through the wildcard rule.
    EXPECT_TRUE(sdk.IsAllowedAtLevel("any_other_placement", 3));
}

// The second backend opens the same directory, so the fourth line shows that a new session appends
// to the file and does not start it over.
TEST_F(DesktopChannelBackendTest, StatisticsAreAppendedOneJsonObjectPerLine) {
    {
        auto sdk = Make();
        sdk.SendStat({StatEvent::Kind::Custom, "app_loading_show", {}, {}, {}});
        sdk.SendStat({StatEvent::Kind::Custom, "ad_video_ready", {{"ad_pos", "skin"}}, {}, {}});
        sdk.SendStat({StatEvent::Kind::LevelStart, {}, {}, "3", {}});
    }
    {
        auto sdk = Make();
        sdk.SendStat({StatEvent::Kind::LevelFail, {}, {}, "3", ""});
    }
    auto lines = StatLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["kind"], "custom");
    EXPECT_EQ(lines[0]["id"], "app_loading_show");
    // Empty attributes are left out of the line, whereas the reason of a failed level is written
    // even when it is empty.
    EXPECT_FALSE(lines[0].contains("attrs"));
    EXPECT_EQ(lines[1]["attrs"]["ad_pos"], "skin");
    EXPECT_EQ(lines[2]["kind"], "level_start");
    EXPECT_EQ(lines[2]["level"], "3");
    EXPECT_EQ(lines[3]["kind"], "level_fail");
    EXPECT_EQ(lines[3]["reason"], "");
    for (auto& l : lines) EXPECT_TRUE(l["ts_ms"].is_number_integer());
}

TEST_F(DesktopChannelBackendTest, ALineTornByACrashStaysTheOnlyBadLine) {
    // The second record breaks off without a newline. Appending straight after it would merge the
    // new record into the torn one and leave two lines; the expected three mean that a line break
    // is put in first.
    dir.Write("stats.jsonl", "{\"kind\":\"custom\",\"id\":\"a\"}\n{\"kind\":\"cus");
    auto sdk = Make();
    sdk.SendStat({StatEvent::Kind::Custom, "after_crash", {}, {}, {}});
    std::stringstream ss(dir.Read("stats.jsonl"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(ss, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(nlohmann::json::parse(lines[2])["id"], "after_crash");
}

// The page with no address must not reach openUrl at all, not even with an empty string.
TEST_F(DesktopChannelBackendTest, PagesOpenOnlyTheirConfiguredSafeAddresses) {
    auto sdk = Make();
    sdk.OpenPrivacyPolicy();
    sdk.OpenUserAgreement();
    sdk.OpenMoreGames();  // none configured
    EXPECT_EQ(opened, (std::vector<std::string>{"https://zipbrawl.example/privacy",
                                                "https://zipbrawl.example/terms"}));
}

TEST_F(DesktopChannelBackendTest, SlotsAndInterstitialsAreStateTheUiCanDraw) {
    auto sdk = Make();
    sdk.OpenSlot("banner");
    sdk.FillRect("mini_video", true);
    sdk.CloseSlot("banner");
    // The rectangle slot was shown without an OpenSlot call, so FillRect opens it by itself, and
    // closing the banner leaves it alone.
    EXPECT_EQ(sdk.openSlots(), (std::set<std::string>{"mini_video"}));
    sdk.Pump(5.0);
    sdk.ShowInterstitial("game_win");
    EXPECT_EQ(sdk.interstitial(), std::optional<std::string>("game_win"));
    // The interstitial was shown at 5.0 and clears itself once its duration has passed, with no
    // call to close it.
    sdk.Pump(5.0 + DesktopChannelBackend::kInterstitialSeconds);
    EXPECT_FALSE(sdk.interstitial().has_value());
}

// An unknown key gives nullopt, which a caller can tell apart from a value that is present but
// empty.
TEST_F(DesktopChannelBackendTest, RemoteValuesComeFromTheFile) {
    auto sdk = Make(R"({"remoteConfig": {"banner_delay": "3"}})");
    EXPECT_EQ(sdk.ConfigValue("banner_delay"), std::optional<std::string>("3"));
    EXPECT_EQ(sdk.ConfigValue("unknown"), std::nullopt);
}

}  // namespace
}  // namespace zb
