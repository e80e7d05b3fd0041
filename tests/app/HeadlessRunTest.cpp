#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/EngineServices.h"
#include "app/GameApp.h"
#include "engine/channel/ChannelBackend.h"
#include "engine/channel/VideoResult.h"
#include "engine/scene/World.h"
#include "engine/time/FrameLoop.h"
#include "src/core/Clock.h"

namespace zb {
namespace {

// The same seed and start time give the same run: the trace of two runs on fresh data
// directories is byte for byte equal, first-run preferences and their time stamp included.
TEST(HeadlessRunTest, RunsTheRequestedFramesAndReplaysTheSameTrace) {
    auto dir = std::filesystem::temp_directory_path() / ("zb_headless_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto runOnce = [&](const std::string& name) {
        AppOptions o;
        o.headless = true;
        o.frames = 90;
        o.seed = 3;
        o.dataDir = (dir / ("data-" + name)).string();
        o.utcNow = DateTime{2026, 12, 25, 10, 0, 0};
        o.traceFile = (dir / name).string();
        GameApp app(o);
        EXPECT_EQ(app.Run(), 0);
        EXPECT_EQ(app.world().time().frameCount, 90);
        std::ifstream in(o.traceFile);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    std::string a = runOnce("a.jsonl");
    std::string b = runOnce("b.jsonl");
    EXPECT_EQ(a, b);
    EXPECT_NE(a.find(R"("pref":"sound","value":1)"), std::string::npos);
    // The first-run stamp is the pinned start on the local clock.
    const DateTime start{2026, 12, 25, 10, 0, 0};
    const std::string stamp = start.AddSeconds(Clock::SystemUtcOffsetSeconds(start)).ToInvariantString();
    EXPECT_NE(a.find(R"("pref":"start_game_stamp","value":")" + stamp + "\""), std::string::npos) << stamp;
    std::filesystem::remove_all(dir);
}

// Hostile or broken input ends the run with its message and status 1, never an abort or a hang.
TEST(HeadlessRunTest, HostileInputFilesAndBrokenDataEndTheRunWithStatusOne) {
    const auto dir = std::filesystem::temp_directory_path() / ("zb_hostile_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "empty");
    std::ofstream(dir / "huge-number.json") << R"([{"t": 1e400, "type": "up"}])";
    // A copy of the game data whose enemy file is cut short.
    const char* env = std::getenv("ZB_ASSETS");
    const std::filesystem::path shipped = env && *env ? env : "data";
    std::filesystem::copy(shipped, dir / "broken", std::filesystem::copy_options::recursive);
    std::ofstream(dir / "broken" / "enemies" / "Pink.json", std::ios::trunc) << R"({"kind": "Pi)";
    struct Case {
        const char* name;
        std::function<void(AppOptions&)> set;
    };
    const Case cases[] = {
        {"numberOutOfRange", [&](AppOptions& o) { o.inputScript = (dir / "huge-number.json").string(); }},
        {"endlessDevice", [](AppOptions& o) { o.inputScript = "/dev/zero"; }},
        {"emptyAssetsFolder", [&](AppOptions& o) { o.assetsDir = (dir / "empty").string(); }},
        {"missingAssetsFolder", [&](AppOptions& o) { o.assetsDir = (dir / "nowhere").string(); }},
        {"brokenEnemyFile", [&](AppOptions& o) { o.assetsDir = (dir / "broken").string(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppOptions o;
        o.headless = true;
        o.frames = 5;
        o.dataDir = (dir / "data").string();
        o.assetsDir = shipped.string();
        c.set(o);
        GameApp app(o);
        EXPECT_EQ(app.Run(), 1);
    }
    std::filesystem::remove_all(dir);
}

// What the game keeps aside or stamps carries the game clock's time (pinned here far from today),
// not the system's: a damaged preference and notification file, a save that had to be repaired,
// and the statistics events.
TEST(HeadlessRunTest, FilesKeptAsideAndStatisticsAreStampedByTheGameClock) {
    const auto dir = std::filesystem::temp_directory_path() / ("zb_stamps_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "Preferences.json") << "{ torn";
    std::ofstream(dir / "notifications.json") << "{ torn";
    std::ofstream(dir / "SaveData.json") << R"({"OverallLevel": "seven"})";
    const DateTime pinned{2001, 6, 15, 12, 0, 0};
    AppOptions o;
    o.headless = true;
    o.frames = 5;
    o.dataDir = dir.string();
    o.utcNow = pinned;
    {
        GameApp app(o);
        EXPECT_EQ(app.Run(), 0);
    }
    // Stamps are local time; noon UTC is the 15th of June in every time zone.
    std::vector<std::string> kept;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.find(".corrupt-") != std::string::npos || name.find(".repaired-") != std::string::npos)
            kept.push_back(name);
    }
    std::sort(kept.begin(), kept.end());
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].rfind("Preferences.json.corrupt-20010615-", 0), 0u) << kept[0];
    EXPECT_EQ(kept[1].rfind("SaveData.json.repaired-20010615-", 0), 0u) << kept[1];
    EXPECT_EQ(kept[2].rfind("notifications.json.corrupt-20010615-", 0), 0u) << kept[2];

    std::ifstream stats(dir / "stats.jsonl");
    const long long pinnedMs = (pinned.ToSeconds() - DateTime{1970, 1, 1, 0, 0, 0}.ToSeconds()) * 1000;
    int lines = 0;
    for (std::string line; std::getline(stats, line); ++lines) {
        const long long ms = std::stoll(line.substr(line.find("\"ts_ms\":") + 8));
        EXPECT_GE(ms, pinnedMs) << line;
        EXPECT_LT(ms, pinnedMs + 60'000) << line;
    }
    EXPECT_GT(lines, 0);
    std::filesystem::remove_all(dir);
}

// SDL falls back to its offscreen driver when there is no display; the window path must notice
// and let the bot play its levels headless instead of rendering for no one.
TEST(HeadlessRunTest, TheWindowPathWithNoDisplayPlaysHeadless) {
    std::vector<std::pair<std::string, std::string>> saved;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        if (const char* v = std::getenv(name)) saved.emplace_back(name, v);
        ::unsetenv(name);
    }
    auto dir = std::filesystem::temp_directory_path() / ("zb_nodisplay_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    AppOptions o;  // not headless: the window is asked for
    o.autoplay = true;
    o.levels = 1;
    o.frames = 2400;
    o.dataDir = dir.string();
    testing::internal::CaptureStdout();
    int rc = -1;
    {
        GameApp app(o);
        rc = app.Run();
    }
    const std::string out = testing::internal::GetCapturedStdout();
    for (const auto& [name, value] : saved) ::setenv(name.c_str(), value.c_str(), 1);
    std::filesystem::remove_all(dir);

    EXPECT_EQ(rc, 0) << out;
    EXPECT_NE(out.find("the bot plays headless"), std::string::npos) << out;
    EXPECT_NE(out.find("{\"level\":1,"), std::string::npos) << out;
}

// Headless, a rewarded video lasts its configured seconds counted in 1/60 s frames, as it would
// in a window; the instant option ends it on the next frame.
TEST(HeadlessRunTest, AVideoLastsItsConfiguredSecondsInGameFrames) {
    auto dir = std::filesystem::temp_directory_path() / ("zb_video_" + std::to_string(::getpid()));
    const char* assets = std::getenv("ZB_ASSETS");
    ASSERT_NE(assets, nullptr);
    for (bool instant : {false, true}) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "channel.json") << R"({"videoSeconds": 1.5, "videoReady": {"skin": true}})";
        World world;
        FrameLoop loop{world};
        EngineServiceSettings settings;
        settings.dataDir = dir;
        settings.assetsDir = assets;
        settings.headless = true;
        settings.instantVideos = instant;
        EngineServices services(world, loop, settings);
        ASSERT_TRUE(services.ok());
        int doneAt = -1;
        world.services().Resolve<ChannelBackend>().PlayVideo("skin", [&](const VideoResult& r) {
            EXPECT_EQ(r.code, VideoResult::kSuccess);
            doneAt = static_cast<int>(world.time().frameCount);
        });
        for (int frame = 0; frame < 200 && doneAt < 0; ++frame) loop.Step(1.0f / 60.0f);
        if (instant) {
            EXPECT_LE(doneAt, 1);
        } else {
            EXPECT_GE(doneAt, 90);
            EXPECT_LE(doneAt, 91);
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zb
