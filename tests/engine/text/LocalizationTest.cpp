/*
 * Feeds Localization small JSON tables from strings, single files and a folder, then checks
 * translations, fallbacks, reported errors and the chosen language. The fixture sends Log output
 * into a vector, so a test can look for a message in the log as well as in the load result. One
 * in-memory Prefs lives as long as the test, and a second Localization built on it sees the
 * language the first one stored. A table is loaded before a language is chosen, because the table
 * says which languages exist.
 */
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/text/Localization.h"

namespace zb::test {
namespace {

/// Captures log lines while a test runs.
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetSink([this](LogLevel, std::string_view m) { lines.emplace_back(m); });
    }
    // The sink holds a pointer to this fixture, so it has to go before the fixture is destroyed; a
    // later log line would otherwise write into a dead vector.
    void TearDown() override { Log::SetSink({}); }
    // Matches any part of a line, so tests need not know how the logger's callers word the rest.
    bool Logged(const std::string& part) const {
        for (const std::string& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
    Prefs prefs;  // in memory
};

// Each term stands for one case: CLAIM is complete, ONLY_EN lacks a language, BAD is not an
// object, and NUMBER has one unusable and one good text.
const char* kTable = R"({
  "languages": ["en", "zh"], "default": "en",
  "terms": {
    "CLAIM": {"en": "CLAIM", "zh": "领取"},
    "ONLY_EN": {"en": "English only"},
    "BAD": "not an object",
    "NUMBER": {"en": 5, "zh": "五"}
  }
})";

TEST_F(LocalizationTest, TranslatesInTheCurrentLanguageAndFallsBackToTheDefault) {
    Localization loc(&prefs);
    auto r = loc.LoadJson(kTable, "test.json");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(loc.Translate("CLAIM"), "CLAIM");
    ASSERT_TRUE(loc.SetLanguage("zh"));
    EXPECT_EQ(loc.Translate("CLAIM"), "领取");
    EXPECT_EQ(loc.Translate("ONLY_EN"), "English only");  // no Chinese text: the default language's
    EXPECT_EQ(loc.Translate("NUMBER"), "五");
    EXPECT_EQ(loc.Translate("MISSING"), "");
    // Translate turns a missing term into an empty string; TryTranslate lets a caller tell that
    // apart from a term whose text is empty.
    EXPECT_FALSE(loc.TryTranslate("MISSING").has_value());
    EXPECT_TRUE(Logged("MISSING"));
}

TEST_F(LocalizationTest, BadTermsAreReportedByFileAndFieldAndTheRestLoads) {
    Localization loc(&prefs);
    auto r = loc.LoadJson(kTable, "test.json");
    // Faulty terms do not fail the load: ok stays true and the faults are listed in errors. Of the
    // four entries only BAD is dropped whole, which leaves three.
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.terms, 3);  // CLAIM, ONLY_EN and NUMBER (with its one good text)
    const std::vector<std::string> expected = {
        "test.json: field \"terms.ONLY_EN.zh\" is missing",
        "test.json: field \"terms.BAD\": expected an object of language → text",
        "test.json: field \"terms.NUMBER.en\": expected a string",
    };
    for (const std::string& e : expected) {
        EXPECT_NE(std::find(r.errors.begin(), r.errors.end(), e), r.errors.end()) << e;
        EXPECT_TRUE(Logged(e)) << e;
    }
}

struct BrokenFile {
    const char* what;
    const char* json;
    const char* error;
};

TEST_F(LocalizationTest, AnUnreadableTableKeepsThePreviousOne) {
    const BrokenFile cases[] = {
        {"not JSON", "{ nope", "broken.json: not valid JSON"},
        {"an array", "[1, 2]", "broken.json: expected an object at the top level"},
        {"no terms", R"({"languages": ["en"]})", "broken.json: missing field \"terms\""},
    };
    for (const BrokenFile& c : cases) {
        SCOPED_TRACE(c.what);
        // A new object for each case, so that a table kept from one case cannot hide a failure in
        // the next.
        Localization loc(&prefs);
        ASSERT_TRUE(loc.LoadJson(kTable, "good.json").ok);
        auto r = loc.LoadJson(c.json, "broken.json");
        EXPECT_FALSE(r.ok);
        ASSERT_FALSE(r.errors.empty());
        // rfind with position 0 tests whether the message starts with the expected text, which
        // leaves room for parser details after it.
        EXPECT_EQ(r.errors.back().rfind(c.error, 0), 0u) << r.errors.back();
        // The good table was loaded first and must still answer, so a failed load may not clear
        // the terms before it knows the new ones are usable.
        EXPECT_EQ(loc.Translate("CLAIM"), "CLAIM");
    }
    Localization loc(&prefs);
    auto missing = loc.LoadFile("/nonexistent/localization.json");
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(Logged("/nonexistent/localization.json"));
}

TEST_F(LocalizationTest, LanguageChoicePersistsAndNotifiesListeners) {
    {
        // The scope destroys the first object before the second is built, so the language can only
        // be carried over by prefs.
        Localization loc(&prefs);
        ASSERT_TRUE(loc.LoadJson(kTable, "t.json").ok);
        int calls = 0;
        std::string seen;
        int id = loc.AddLanguageChangedListener([&] {
            ++calls;
            seen = loc.Translate("CLAIM");
        });
        EXPECT_TRUE(loc.SetLanguage("zh"));
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(seen, "领取");  // listeners see the new language already
        // Choosing the current language again counts as success but is no change, so listeners are
        // not called.
        EXPECT_TRUE(loc.SetLanguage("zh"));
        EXPECT_EQ(calls, 1);  // no change, no call
        // The table does not list this language; the call is refused and the earlier choice stays.
        EXPECT_FALSE(loc.SetLanguage("fr"));
        EXPECT_EQ(loc.language(), "zh");
        loc.RemoveLanguageChangedListener(id);
        loc.SetLanguage("en");
        EXPECT_EQ(calls, 1);
        // Sets the value the checks after the scope expect, since the line that tested the removed
        // listener left "en" behind.
        loc.SetLanguage("zh");
    }
    EXPECT_EQ(prefs.GetString(Localization::kLanguagePref), "zh");
    Localization again(&prefs);
    ASSERT_TRUE(again.LoadJson(kTable, "t.json").ok);
    EXPECT_EQ(again.language(), "zh");
    EXPECT_EQ(again.Translate("CLAIM"), "领取");
}

TEST_F(LocalizationTest, AFirstStartSpeaksTheDevicesLanguageWhenTheGameHasIt) {
    struct Case {
        const char* device;
        const char* stored;  ///< the player's earlier choice, "" for none
        const char* expected;
    };
    // The device's tag is matched by its language part without regard to case: "zh_CN", "zh-Hans"
    // and "ZH" all select zh. A tag that matches nothing, such as "C", leaves the default.
    const Case cases[] = {
        {"zh_CN", "", "zh"}, {"zh-Hans", "", "zh"}, {"ZH", "", "zh"},      {"en_US.UTF-8", "", "en"},
        {"fr_FR", "", "en"},                                                // not one of ours: the default
        {"", "", "en"},      {"C", "", "en"},       {"zh_CN", "en", "en"},  // a choice made in the game
                                                                            // outlasts the device
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " / " + c.stored);
        // Fresh preferences per case, because a stored choice wins over the device and would leak
        // into the following cases.
        Prefs fresh;
        if (*c.stored) fresh.SetString(Localization::kLanguagePref, c.stored);
        Localization loc(&fresh);
        int calls = 0;
        loc.AddLanguageChangedListener([&] { ++calls; });
        // Set before the table is loaded, since the languages to match against are known only
        // then.
        loc.SetDeviceLanguage(c.device);
        ASSERT_TRUE(loc.LoadJson(kTable, "t.json").ok);
        EXPECT_EQ(loc.language(), c.expected);
        EXPECT_EQ(loc.Translate("CLAIM"), std::string(c.expected) == "zh" ? "领取" : "CLAIM");
        // Starting in the default language notifies nobody, while a switch to zh during loading
        // calls the listener once. For "zh_CN" with a stored "en" the count therefore stays 0.
        EXPECT_EQ(calls, std::string(c.expected) == "en" ? 0 : 1);
    }
}

TEST_F(LocalizationTest, TranslateOrGivesATermsTextOrTheTextItself) {
    Localization loc(&prefs);
    ASSERT_TRUE(loc.LoadJson(kTable, "t.json").ok);
    ASSERT_TRUE(loc.SetLanguage("zh"));
    EXPECT_EQ(loc.TranslateOr("CLAIM"), "领取");
    // Text that is no term comes back unchanged, which suits names that may or may not have a
    // translation. Unlike Translate, this leaves no message in the log.
    EXPECT_EQ(loc.TranslateOr("Katana 2"), "Katana 2");
    EXPECT_FALSE(Logged("Katana"));  // a name that is no term is not a missing term
}

TEST_F(LocalizationTest, TheGamesTableLoadsCleanlyWithEveryTermItUses) {
    const char* assets = std::getenv("ZB_ASSETS");
    std::filesystem::path file = std::filesystem::path(assets ? assets : "data") / "localization.json";
    // The path from ZB_ASSETS or the working directory comes first; the source tree is the
    // fallback when the test runs from elsewhere.
    if (!std::filesystem::exists(file))
        file = std::filesystem::path(ZB_SOURCE_DIR) / "data" / "localization.json";
    Localization loc(&prefs);
    auto r = loc.LoadFile(file);
    ASSERT_TRUE(r.ok);
    // GoogleTest evaluates the streamed message only when the check fails, so front() is not
    // called on an empty list.
    EXPECT_TRUE(r.errors.empty()) << r.errors.front();
    for (const char* key : {"LOADING",     "COMBO",     "CLAIM",    "SEC",           "LEVEL",   "DAY",
                            "META_TIP",    "PER.MIN",   "PERFECT!", "SWEET!",        "NICE!",   "TASTY!",
                            "NEW WEAPON:", "NEW FORM:", "NEW HAT:", "NEW MATERIAL:", "Weapon",  "BodyForm",
                            "Hat",         "Material",  "CONTINUE", "NO THANKS",     "SETTINGS"}) {
        EXPECT_TRUE(loc.HasTerm(key)) << key;
        loc.SetLanguage("zh");
        // Translate falls back to the default language, so this alone would not notice a missing
        // Chinese text. The empty error list above covers that, as a missing text is reported
        // there.
        EXPECT_FALSE(loc.Translate(key).empty()) << key;
        loc.SetLanguage("en");
    }
}

TEST_F(LocalizationTest, FeatureFilesMergeIntoTheTableAndClashesAreReported) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // files.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zb_l10n_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "localization");
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // LoadAll reads it.
    auto write = [](const std::filesystem::path& p, const std::string& text) { std::ofstream(p) << text; };
    write(dir / "localization.json",
          R"({"languages":["en","zh"],"terms":{"CLAIM":{"en":"CLAIM","zh":"领取"}}})");
    write(
        dir / "localization" / "a_town.json",
        R"({"languages":["en","zh"],"terms":{"TOWN":{"en":"Town","zh":"城镇"},"CLAIM":{"en":"Take","zh":"拿"}}})");
    write(dir / "localization" / "b_shop.json", R"({"languages":["en"],"terms":{"SHOP":{"en":"Shop"}}})");
    write(dir / "localization" / "notes.txt", "not a table");
    Localization loc(&prefs);
    auto r = loc.LoadAll(dir / "localization.json", dir / "localization");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(loc.Translate("TOWN"), "Town");
    EXPECT_EQ(loc.Translate("CLAIM"), "CLAIM");  // the first text stays
    EXPECT_FALSE(loc.HasTerm("SHOP"));           // a file of other languages is refused whole
    // Exactly two errors: the clash over CLAIM and the differing language list. The .txt file is
    // passed over without a complaint, and the order of the two follows the file names.
    ASSERT_EQ(r.errors.size(), 2u);
    EXPECT_NE(r.errors[0].find("a_town.json: field \"terms.CLAIM\""), std::string::npos) << r.errors[0];
    EXPECT_NE(r.errors[1].find("b_shop.json: field \"languages\""), std::string::npos) << r.errors[1];
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zb::test
