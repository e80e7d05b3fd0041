/*
 * Checks both outcomes of ParseCommandLine: filled options for a good argument list, and no
 * options but an error text for a bad one.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace zb {
namespace {

TEST(CommandLineTest, ParsesEveryFlag) {
    // Flags with a value and bare switches are mixed in one list, so a flag that took too many or
    // too few arguments would upset the ones after it.
    auto r =
        ParseCommandLine({"--headless", "--frames",     "120",      "--seed",          "7",
                          "--data-dir", "/tmp/d",       "--assets", "/tmp/a",          "--trace",
                          "t.jsonl",    "--screenshot", "s.png",    "--input-script",  "i.json",
                          "--autoplay", "--levels",     "30",       "--utc-now",       "2026-12-25T10:00:00Z",
                          "--window",   "1080x2340",    "--debug",  "--instant-videos"});
    // Has to be an ASSERT, since the next line dereferences the options.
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
    // An empty list is valid too, and leaves both switches off.
    EXPECT_FALSE(ParseCommandLine({}).options->debug);
    EXPECT_FALSE(ParseCommandLine({}).options->instantVideos);
    EXPECT_EQ(o.utcNow, (DateTime{2026, 12, 25, 10, 0, 0}));
    EXPECT_EQ(o.windowWidth, 1080);
    EXPECT_EQ(o.windowHeight, 2340);
}

TEST(CommandLineTest, RejectsUnknownFlagsAndBadValues) {
    // Each row is a separate command line with one mistake: an unknown flag, a missing value,
    // trailing characters, a number out of range, a malformed date or size. In the --data-dir row
    // the next flag must not be taken as the folder.
    const std::vector<std::vector<std::string>> bad = {
        {"--fly"},
        {"--frames"},
        {"--frames", "-3"},
        {"--frames", "12x"},
        {"--seed", "abc"},
        {"--levels", "0"},
        {"--trace"},
        {"--data-dir", "--headless"},
        {"--utc-now", "2026-12-25 10:00"},
        {"--utc-now"},
        {"--window"},
        {"--window", "1080"},
        {"--window", "0x640"},
        {"--window", "360x-640"},
        {"--window", "360x640x2"},
        {"--window", "99999x640"},
    };
    for (const auto& args : bad) {
        auto r = ParseCommandLine(args);
        EXPECT_FALSE(r.options) << args[0];
        // A refusal must also say why.
        EXPECT_FALSE(r.error.empty());
    }
}

}  // namespace
}  // namespace zb
