/*
 * Exercises the key-value store Prefs, largely against real files in a temporary folder. Setters
 * change values in memory and mark the store dirty, Flush writes them out as JSON, and a new Prefs
 * on the same path reads them back. Persistence is checked through such a second store or through
 * the file's text. Failures are forced with a damaged file and with a file system that refuses a
 * rename.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/prefs/FaultInjectingFileSystem.h"
#include "engine/prefs/PosixFileSystem.h"
#include "engine/prefs/Prefs.h"
#include "tests/engine/prefs/TestDir.h"

namespace zb {
namespace {

using Op = FaultInjectingFileSystem::Op;

TEST(Prefs, ValuesKeepTheirKindAcrossARestart) {
    test::TestDir dir;
    {
        // The inner scope ends this store before the second one opens the path, so the values read
        // below come from the file.
        Prefs p(dir / "prefs.json");
        p.SetInt("hpLevel", 3);
        p.SetFloat("CoinCountPerRewarded", 2.0f);  // whole float must not come back as an int
        p.SetFloat("ratio", 0.1f);
        p.SetString("NextDayTime", "01/02/2024 00:00:00");
        p.SetInt("gone", 1);
        p.DeleteKey("gone");
        EXPECT_TRUE(p.dirty());
        EXPECT_TRUE(p.Flush());
        EXPECT_FALSE(p.dirty());
    }
    Prefs p(dir / "prefs.json");
    EXPECT_EQ(p.GetInt("hpLevel"), 3);
    EXPECT_EQ(p.GetFloat("CoinCountPerRewarded"), 2.0f);
    // Reading the stored float as an int gives the default, -1: the getter goes by the stored kind
    // and does not convert.
    EXPECT_EQ(p.GetInt("CoinCountPerRewarded", -1), -1);
    // An exact comparison: the file must hold enough digits of 0.1f to give back the same float.
    EXPECT_EQ(p.GetFloat("ratio"), 0.1f);
    EXPECT_EQ(p.GetString("NextDayTime"), "01/02/2024 00:00:00");
    EXPECT_FALSE(p.HasKey("gone"));
    EXPECT_EQ(p.GetInt("missing", 7), 7);
}

TEST(Prefs, ADamagedFileIsMovedAsideAndBadValuesAreDropped) {
    test::TestDir dir;
    test::LogCapture log;
    test::WriteText(dir / "prefs.json", "{\"a\":1,");
    {
        Prefs p(dir / "prefs.json");
        EXPECT_FALSE(p.HasKey("a"));
        EXPECT_TRUE(log.Contains("was invalid", LogLevel::Error));
    }
    auto names = dir.Names();
    // One entry means that the damaged file was renamed, not copied, and that no new prefs.json
    // was written by a store that nobody changed.
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].rfind("prefs.json.corrupt-", 0), 0u);

    // 4294967296 is 2^32, too large for a 32-bit int, and objects and booleans are not kept as
    // values. Each such entry is dropped alone, with a warning that quotes its key, while "ok" and
    // "f" survive.
    test::WriteText(dir / "prefs.json", R"({"ok":5,"big":4294967296,"nested":{"x":1},"flag":true,"f":1.5})");
    Prefs p(dir / "prefs.json");
    EXPECT_EQ(p.GetInt("ok"), 5);
    EXPECT_EQ(p.GetFloat("f"), 1.5f);
    for (const char* k : {"big", "nested", "flag"}) {
        EXPECT_FALSE(p.HasKey(k)) << k;
        EXPECT_TRUE(log.Contains(std::string("\"") + k + "\"", LogLevel::Warning)) << k;
    }
}

// A write of the value a key holds has nothing to save (no serialising in that frame); a new
// value, a new kind or a new key has.
TEST(Prefs, OnlyAChangedValueMakesTheStoreDirty) {
    test::TestDir dir;
    Prefs p(dir / "prefs.json");
    p.SetInt("newUser", 0);
    p.SetString("name", "a");
    // Flushing first makes the store clean, so a later dirty() can only come from the writes that
    // follow.
    ASSERT_TRUE(p.Flush());
    std::vector<std::string> seen;
    p.SetWriteObserver([&](const std::string& key, const Prefs::Value*) { seen.push_back(key); });
    const uint64_t changes = p.changes();
    p.SetInt("newUser", 0);
    p.SetString("name", "a");
    EXPECT_FALSE(p.dirty());
    EXPECT_EQ(p.changes(), changes);
    EXPECT_EQ(seen, (std::vector<std::string>{"newUser", "name"})) << "the trace still sees every write";
    p.SetFloat("newUser", 0.0f);
    EXPECT_TRUE(p.dirty()) << "an int became a float";
    ASSERT_TRUE(p.Flush());
    p.SetString("name", "b");
    EXPECT_TRUE(p.dirty());
    ASSERT_TRUE(p.Flush());
    // A new key is a change even when its value is 0, the same as GetInt might give for a missing
    // one.
    p.SetInt("other", 0);
    EXPECT_TRUE(p.dirty());
    ASSERT_TRUE(p.Flush());
    p.DeleteKey("other");
    EXPECT_EQ(p.changes(), changes + 4) << "a float, a string, a new key and a deletion";
    EXPECT_EQ(Prefs(dir / "prefs.json").GetString("name"), "b");
}

TEST(Prefs, AFailedFlushStaysDirtyAndTheNextOneRetries) {
    test::TestDir dir;
    test::LogCapture log;
    FaultInjectingFileSystem fs(PosixFileSystem::Instance());
    Prefs p(dir / "prefs.json", &fs);
    p.SetInt("currentStreak", 4);
    // The fault is used up by one rename, so the second Flush below goes through without resetting
    // anything.
    fs.Fail(Op::Rename, std::errc::io_error);
    EXPECT_FALSE(p.Flush());
    EXPECT_TRUE(p.dirty());
    EXPECT_TRUE(log.Contains("could not save", LogLevel::Error));
    EXPECT_TRUE(p.Flush());
    EXPECT_EQ(Prefs(dir / "prefs.json").GetInt("currentStreak"), 4);
}

TEST(Prefs, DeleteAllEmptiesTheFile) {
    test::TestDir dir;
    Prefs p(dir / "prefs.json");
    p.SetInt("a", 1);
    // Puts "a" on disk first, so that "{}" at the end shows the old contents were replaced.
    p.Flush();
    p.DeleteAll();
    EXPECT_TRUE(p.Flush());
    EXPECT_EQ(test::ReadText(dir / "prefs.json"), "{}");
}

TEST(Prefs, TheWriteObserverSeesEveryWriteAndDeletion) {
    Prefs prefs;
    std::vector<std::string> seen;
    // A null pointer marks a deletion. Otherwise the held value is turned into text, a string as
    // it is and a number through std::to_string, which is why 0.5f shows up as 0.500000.
    prefs.SetWriteObserver([&](const std::string& key, const Prefs::Value* v) {
        std::string text = !v ? "deleted"
                              : std::visit(
                                    [](const auto& x) {
                                        // The test has to be made at compile time: std::to_string
                                        // takes no string, so that branch must be discarded for
                                        // string values.
                                        if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::string>)
                                            return x;
                                        else
                                            return std::to_string(x);
                                    },
                                    *v);
        seen.push_back(key + "=" + text);
    });
    prefs.SetInt("hpLevel", 2);
    prefs.SetInt("hpLevel", 2);  // a write of the same value is still a write
    prefs.SetFloat("f", 0.5f);
    prefs.SetString("s", "x");
    prefs.DeleteKey("f");
    prefs.DeleteKey("missing");  // nothing deleted, nothing seen
    // "f" is already gone, so DeleteAll reports the two keys left, one call for each.
    prefs.DeleteAll();
    EXPECT_EQ(seen, (std::vector<std::string>{"hpLevel=2", "hpLevel=2", "f=0.500000", "s=x", "f=deleted",
                                              "hpLevel=deleted", "s=deleted"}));
}

}  // namespace
}  // namespace zb
