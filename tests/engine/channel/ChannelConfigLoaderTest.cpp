/*
 * Checks how channel settings are read from JSON and what is used when the file is absent,
 * malformed or partly wrong. FromFile handles the disk side, including writing a file when there
 * is none, while FromText takes the JSON directly together with a name for its error messages.
 * Both return a config that can be used even on failure, plus a list of errors. The tests pair the
 * two: an expected fallback value and an error that names its cause.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/channel/ChannelConfigLoader.h"
#include "tests/engine/channel/TempDir.h"

namespace zb {
namespace {

using test::TempDir;

// Matches a fragment, so the tests pin the field name in a message without fixing its whole
// wording.
bool AnyErrorContains(const std::vector<std::string>& errors, const std::string& text) {
    for (auto& e : errors)
        if (e.find(text) != std::string::npos) return true;
    return false;
}

// The first load creates the file and the second reads it, so the pair shows that the written
// defaults parse without errors into an equal config. The default rule for game_win starts at
// level 3, hence the checks at 2 and 3.
TEST(ChannelConfigLoaderTest, MissingFileWritesDefaultsThatReadBackCleanly) {
    TempDir dir;
    auto first = ChannelConfigLoader::FromFile(dir / "channel.json");
    EXPECT_TRUE(first.fileMissing);
    EXPECT_TRUE(first.defaultsWritten);
    EXPECT_TRUE(first.errors.empty());
    EXPECT_EQ(first.config, ChannelConfig::Defaults());
    EXPECT_TRUE(first.config.IsVideoReady("double_mfzs"));
    EXPECT_FALSE(first.config.IsAllowedAtLevel("game_win", 2));
    EXPECT_TRUE(first.config.IsAllowedAtLevel("game_win", 3));

    auto second = ChannelConfigLoader::FromFile(dir / "channel.json");
    EXPECT_FALSE(second.fileMissing);
    EXPECT_TRUE(second.errors.empty());
    EXPECT_EQ(second.config, first.config);
}

// The template is compared as text, so it must be copied as it stands: parsing it and writing it
// out again could change spacing or key order.
TEST(ChannelConfigLoaderTest, MissingFileGetsTheShippedTemplateVerbatim) {
    TempDir dir;
    const std::string shipped = R"({"channel": "vivo", "videoReady": {"skin": true}})";
    auto load = ChannelConfigLoader::FromFile(dir / "channel.json", shipped);
    EXPECT_EQ(load.config.channel, "vivo");
    EXPECT_EQ(dir.Read("channel.json"), shipped);
}

TEST(ChannelConfigLoaderTest, BrokenTemplateFallsBackToBuiltInDefaults) {
    TempDir dir;
    auto load = ChannelConfigLoader::FromFile(dir / "channel.json", R"({"channel": 7})");
    EXPECT_EQ(load.config, ChannelConfig::Defaults());
    EXPECT_TRUE(AnyErrorContains(load.errors, "'channel'"));
    // A second load without errors shows that the rejected template was not what ended up on disk.
    EXPECT_TRUE(ChannelConfigLoader::FromFile(dir / "channel.json").errors.empty());
}

// The whole file is given up when it does not parse, with a single error that carries its path.
// The text on disk must stay as it was, so that the player can correct it instead of losing the
// edits to defaults.
TEST(ChannelConfigLoaderTest, UnparseableFileGivesDefaultsAndIsLeftForThePlayer) {
    // A syntax error, and a number no double holds (the parser's other exception).
    for (const std::string broken : {"{\"channel\": \"oppo\",, }", "{\"channel\": \"oppo\", \"x\": 1e400}"}) {
        TempDir dir;
        dir.Write("channel.json", broken);
        auto load = ChannelConfigLoader::FromFile(dir / "channel.json");
        EXPECT_EQ(load.config, ChannelConfig::Defaults());
        ASSERT_EQ(load.errors.size(), 1u);
        EXPECT_NE(load.errors[0].find((dir / "channel.json").string()), std::string::npos) << load.errors[0];
        EXPECT_NE(load.errors[0].find("does not parse"), std::string::npos) << load.errors[0];
        EXPECT_EQ(dir.Read("channel.json"), broken);
    }
}

TEST(ChannelConfigLoaderTest, OversizedFileIsNotRead) {
    TempDir dir;
    // The JSON is well formed, so its size is the reason it is refused: the value alone has
    // kMaxFileBytes characters, and the 15 characters around it push the file over the limit.
    dir.Write("channel.json",
              "{\"channel\": \"" + std::string(ChannelConfigLoader::kMaxFileBytes, 'a') + "\"}");
    auto load = ChannelConfigLoader::FromFile(dir / "channel.json");
    EXPECT_EQ(load.config, ChannelConfig::Defaults());
    EXPECT_TRUE(AnyErrorContains(load.errors, "cannot be read"));
}

// Each bad field is named, falls back on its own, and leaves the good fields in force.
TEST(ChannelConfigLoaderTest, ABadFieldIsNamedAndOnlyThatFieldFallsBack) {
    struct Case {
        const char* field;
        const char* json;
        // The path expected in the message, quotes included; nested fields are written with dots,
        // down to the key that is wrong.
        const char* namedInError;
    };
    // The rows cover wrong types, values out of range, text with a space or a line break, and an
    // integer too large for 32 bits. The last row is a key the loader does not know, which is
    // reported instead of being ignored.
    const Case cases[] = {
        {"channel", R"("")", "'channel'"},
        {"channel", R"("has space")", "'channel'"},
        {"channel", R"(42)", "'channel'"},
        {"videoSeconds", R"(-1)", "'videoSeconds'"},
        {"videoSeconds", R"(1e9)", "'videoSeconds'"},
        {"videoSeconds", R"("1.5")", "'videoSeconds'"},
        {"videoReady", R"([1, 2])", "'videoReady'"},
        {"videoReady", R"({"skin": "yes"})", "'videoReady.skin'"},
        {"interstitials", R"({"game_win": {"fromLevel": 0}})", "'interstitials.game_win.fromLevel'"},
        {"interstitials", R"({"game_win": {"every": 0}})", "'interstitials.game_win.every'"},
        {"interstitials", R"({"game_win": {"fromLevel": 99999999999}})",
         "'interstitials.game_win.fromLevel'"},
        {"remoteConfig", R"({"k": 5})", "'remoteConfig.k'"},
        {"remoteConfig", R"({"k": "line\nbreak"})", "'remoteConfig.k'"},
        {"hasExitDialog", R"(1)", "'hasExitDialog'"},
        {"secondVideo", R"("true")", "'secondVideo'"},
        {"videoSecondz", R"(2)", "'videoSecondz'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.json);
        // Surrounds the bad field with good ones, for example {"channel": "oppo", "hasExitDialog":
        // true, "videoSeconds": -1}.
        std::string doc = std::string(R"({"channel": "oppo", "hasExitDialog": true, )") + "\"" + c.field +
                          "\": " + c.json + "}";
        // These two fields are already part of the usual surroundings and would appear twice in
        // the object, so their rows get videoSeconds as the good neighbour instead.
        if (std::string(c.field) == "channel" || std::string(c.field) == "hasExitDialog")
            doc = std::string("{\"videoSeconds\": 2.5, \"") + c.field + "\": " + c.json + "}";
        auto load = ChannelConfigLoader::FromText(doc, "channel.json");
        ASSERT_FALSE(load.errors.empty());
        EXPECT_TRUE(AnyErrorContains(load.errors, c.namedInError)) << load.errors[0];
        EXPECT_TRUE(AnyErrorContains(load.errors, "channel.json: ")) << load.errors[0];
        // The bad field must hold its default, "desktop" or false, while the neighbour keeps the
        // value from the document.
        if (std::string(c.field) == "channel") {
            EXPECT_EQ(load.config.channel, "desktop");
            EXPECT_DOUBLE_EQ(load.config.videoSeconds, 2.5);
        } else if (std::string(c.field) == "hasExitDialog") {
            EXPECT_FALSE(load.config.hasExitDialog);
            EXPECT_DOUBLE_EQ(load.config.videoSeconds, 2.5);
        } else {
            EXPECT_EQ(load.config.channel, "oppo");
            EXPECT_TRUE(load.config.hasExitDialog);
        }
    }
}

TEST(ChannelConfigLoaderTest, ReadsEveryFieldOfAGoodFile) {
    auto load = ChannelConfigLoader::FromText(R"({
        "channel": "oppo", "videoSeconds": 0.5,
        "videoReady": {"skin": true, "box_mfzs": false},
        "interstitials": {"game_win": {"fromLevel": 5, "every": 2}},
        "remoteConfig": {"welcome": "你好"},
        "hasExitDialog": true, "secondVideo": true})",
                                              "channel.json");
    EXPECT_TRUE(load.errors.empty());
    const ChannelConfig& c = load.config;
    EXPECT_EQ(c.channel, "oppo");
    EXPECT_DOUBLE_EQ(c.videoSeconds, 0.5);
    // The map holds just the two listed titles, so a map given in the document replaces the
    // default one and is not merged with it.
    EXPECT_EQ(c.videoReady, (std::map<std::string, bool>{{"skin", true}, {"box_mfzs", false}}));
    EXPECT_EQ(c.interstitials.size(), 1u);
    // The rule starts at level 5 and then allows each second level: 5 and 7 pass, 4 is too early,
    // and 6 is skipped.
    const InterstitialRule& r = c.interstitials.at("game_win");
    EXPECT_FALSE(r.AllowsLevel(4));
    EXPECT_TRUE(r.AllowsLevel(5));
    EXPECT_FALSE(r.AllowsLevel(6));
    EXPECT_TRUE(r.AllowsLevel(7));
    EXPECT_EQ(c.remoteConfig.at("welcome"), "你好");
    EXPECT_TRUE(c.hasExitDialog);
    EXPECT_TRUE(c.secondVideo);
}

// A title's own entry wins over the wildcard even when it is stricter or looser: pass_mfzs stays
// false under a true wildcard, and game_win starts at 2 while unlisted game_in waits for 10.
TEST(ChannelConfigLoaderTest, TheWildcardAnswersForUnlistedTitlesOnly) {
    auto load = ChannelConfigLoader::FromText(R"({
        "videoReady": {"*": true, "pass_mfzs": false},
        "interstitials": {"*": {"fromLevel": 10}, "game_win": {"fromLevel": 2}}})",
                                              "channel.json");
    ASSERT_TRUE(load.errors.empty()) << load.errors.front();
    EXPECT_TRUE(load.config.IsVideoReady("skin"));
    EXPECT_FALSE(load.config.IsVideoReady("pass_mfzs"));
    EXPECT_TRUE(load.config.IsAllowedAtLevel("game_win", 2));
    EXPECT_FALSE(load.config.IsAllowedAtLevel("game_in", 9));
    EXPECT_TRUE(load.config.IsAllowedAtLevel("game_in", 10));

    // With no wildcard an unlisted title is refused, whatever the level.
    auto none = ChannelConfigLoader::FromText(R"({"videoReady": {"skin": true}, "interstitials": {}})",
                                              "channel.json");
    EXPECT_FALSE(none.config.IsVideoReady("pass_mfzs"));
    EXPECT_FALSE(none.config.IsAllowedAtLevel("game_win", 50));
}

TEST(ChannelConfigLoaderTest, ShippedTemplateParsesCleanly) {
    // Reads the data from the source tree through a path supplied by the build as the
    // ZB_SOURCE_DATA macro, so the test does not depend on the working directory.
    std::ifstream in(std::string(ZB_SOURCE_DATA) + "/channel/channel.json");
    ASSERT_TRUE(in) << "data/channel/channel.json is missing";
    std::stringstream ss;
    ss << in.rdbuf();
    auto load = ChannelConfigLoader::FromText(ss.str(), "data/channel/channel.json");
    // Streamed operands are evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(load.errors.empty()) << load.errors.front();
}

}  // namespace
}  // namespace zb
