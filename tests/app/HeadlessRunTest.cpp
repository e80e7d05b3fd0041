#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameApp.h"
#include "engine/scene/World.h"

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
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zb
