#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace zb {
namespace {

TEST(CommandLineTest, ParsesEveryFlag) {
    auto r = ParseCommandLine({"--headless", "--frames", "120", "--seed", "7", "--data-dir", "/tmp/d", "--assets",
                               "/tmp/a", "--trace", "t.jsonl", "--screenshot", "s.png", "--input-script", "i.json",
                               "--autoplay", "--levels", "30", "--debug", "--instant-videos"});
    ASSERT_TRUE(r.options) << r.error;
    const AppOptions& o = *r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.assetsDir, "/tmp/a");
    EXPECT_EQ(o.traceFile, "t.jsonl");
    EXPECT_EQ(o.screenshotFile, "s.png");
    EXPECT_EQ(o.inputScript, "i.json");
    EXPECT_EQ(o.levels, 30);
    EXPECT_TRUE(o.debug);
    EXPECT_TRUE(o.instantVideos);
    EXPECT_FALSE(ParseCommandLine({}).options->debug);
    EXPECT_FALSE(ParseCommandLine({}).options->instantVideos);
}

TEST(CommandLineTest, RejectsUnknownFlagsAndBadValues) {
    const std::vector<std::vector<std::string>> bad = {
        {"--fly"},          {"--frames"},          {"--frames", "-3"},  {"--frames", "12x"},
        {"--seed", "abc"},  {"--levels", "0"},     {"--trace"},         {"--data-dir", "--headless"},
    };
    for (const auto& args : bad) {
        auto r = ParseCommandLine(args);
        EXPECT_FALSE(r.options) << args[0];
        EXPECT_FALSE(r.error.empty());
    }
}

}  // namespace
}  // namespace zb
