#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/GameApp.h"
#include "engine/scene/World.h"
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

}  // namespace
}  // namespace zb
