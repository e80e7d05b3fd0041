/*
 * Exercises saving and loading of the game and settings records against real temporary folders,
 * from a first start with no files to saves that fail part way. Each test builds a
 * SerializationManager on a fresh folder, then checks the loaded record, the names left in the
 * folder and the captured log. A second manager on the same folder plays the restarted game. The
 * last test runs every write fault both with and without the background writer.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <ostream>

#include "engine/prefs/FaultInjectingFileSystem.h"
#include "engine/prefs/PosixFileSystem.h"
#include "src/save/SaveRecordJson.h"
#include "src/save/SerializationManager.h"
#include "tests/engine/prefs/TestDir.h"
#include "tests/support/TestLabel.h"

namespace zb {
namespace {

using Op = FaultInjectingFileSystem::Op;

// Level and currency both follow the argument, so Record(1) holds 10 Soft and Record(2) holds 20,
// and a whole-record comparison tells an old save from a new one.
GameSaveData Record(int level) {
    GameSaveData d;
    d.OverallLevel = level;
    d.Currencies = {{CurrencyType::Soft, level * 10.0}};
    return d;
}

TEST(SerializationManager, FirstStartGivesDefaultsAndPathsAreBuiltFromTheFolder) {
    test::TestDir dir;
    SerializationManager s({dir.path, nullptr, false});
    EXPECT_EQ(s.gameSaveDataPath, dir / "SaveData.json");
    EXPECT_EQ(s.settingsSaveDataPath, dir / "Settings.json");
    EXPECT_EQ(s.LoadGameData(), GameSaveData{});
    SettingsSaveData settings = s.LoadSettingsData();
    EXPECT_TRUE(settings.SoundEnabled);
    EXPECT_TRUE(settings.MusicEnabled);
    EXPECT_FALSE(settings.VibrationsEnabled);
    // A missing file reads as an empty string rather than as an error.
    EXPECT_EQ(s.GetByteStringFromSaveFile(s.gameSaveDataPath), "");
    EXPECT_TRUE(dir.Names().empty());  // loading writes nothing
}

TEST(SerializationManager, ASaveIsSerialisedWhenItIsMadeAndReadBackAfterARestart) {
    test::TestDir dir;
    {
        // The inner scope destroys this manager before the next one loads. Nothing calls Flush, so
        // the background writes have to be on disk by the time the destructor returns.
        SerializationManager s({dir.path, nullptr, true});
        GameSaveData d = Record(1);
        s.SaveGameData(d);
        d.OverallLevel = 99;  // changing the record afterwards must not change what was saved
        // Sound and vibrations are the opposite of their defaults, so a load that fell back to
        // defaults could not pass for this record.
        s.SaveSettingsData({{}, false, true, true});
    }
    SerializationManager s({dir.path, nullptr, false});
    EXPECT_EQ(s.LoadGameData(), Record(1));
    EXPECT_EQ(s.LoadSettingsData(), (SettingsSaveData{{}, false, true, true}));
}

TEST(SerializationManager, AFileThatDoesNotParseIsMovedAsideLoggedAndReadAsDefaults) {
    // The brackets balance, so only the nesting depth of 100000 is extreme; a parser that recursed
    // once per level could exhaust the stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Well-formed JSON that is only too long: the padding alone fills the limit and the text
    // around it adds 27 bytes.
    const std::string huge =
        "{\"OverallLevel\":1,\"pad\":\"" + std::string(SerializationManager::kMaxSaveFileBytes, 'x') + "\"}";
    // The zero bytes need the explicit length 3, because a string built from the bare pointer
    // would end at the first zero and be empty, which is a different case.
    for (const std::string& bad : {std::string("{\"OverallLevel\":"), std::string("[1,2]"),
                                   std::string("\0\0\0", 3), std::string("{\"a\":1}garbage"), deep, huge}) {
        for (bool settings : {false, true}) {
            test::TestDir dir;
            test::LogCapture log;
            SerializationManager s({dir.path, nullptr, false});
            const auto& path = settings ? s.settingsSaveDataPath : s.gameSaveDataPath;
            test::WriteText(path, bad);
            if (settings)
                EXPECT_EQ(s.LoadSettingsData(), SettingsSaveData{});
            else
                EXPECT_EQ(s.LoadGameData(), GameSaveData{});
            EXPECT_TRUE(log.Contains("The save file in " + path.string() + " was invalid!", LogLevel::Error));
            auto names = dir.Names();
            // Stops the test here on a mismatch, since the next lines index names[0].
            ASSERT_EQ(names.size(), 1u);
            // A search by rfind that starts at position 0 can only match there, so this is a
            // prefix test; what follows the dash is left open.
            EXPECT_EQ(names[0].rfind(path.filename().string() + ".corrupt-", 0), 0u);
            EXPECT_EQ(test::ReadText(dir / names[0]), bad);  // the player's bytes are kept as they were

            // The next save writes a fresh file beside the kept one.
            ASSERT_TRUE(settings ? s.SaveSettingsData({}) : s.SaveGameData(Record(2)));
            EXPECT_EQ(dir.Names().size(), 2u);
        }
    }
}

TEST(SerializationManager, AnEmptyFileIsDefaultsAndAnUnreadableOneIsKept) {
    test::TestDir dir;
    test::LogCapture log;
    SerializationManager s({dir.path, nullptr, false});
    test::WriteText(s.gameSaveDataPath, "");
    EXPECT_EQ(s.LoadGameData(), GameSaveData{});
    // Unlike a corrupt file, the empty one stays under its own name.
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"SaveData.json"});
    EXPECT_FALSE(log.Contains("invalid"));

    // Neither a folder nor a FIFO (whose open would wait for a writer forever) is read; both
    // are reported as what they are and moved aside.
    for (bool fifo : {false, true}) {
        // Clears the empty file on the first pass. On the second the path is already free, and
        // remove merely returns false for a missing path.
        std::filesystem::remove(s.gameSaveDataPath);
        if (fifo)
            ASSERT_EQ(::mkfifo(s.gameSaveDataPath.c_str(), 0600), 0);
        else
            std::filesystem::create_directory(s.gameSaveDataPath);
        EXPECT_EQ(s.LoadGameData(), GameSaveData{});
        EXPECT_TRUE(log.Contains(
            "The save file in " + s.gameSaveDataPath.string() + " cannot be read: not a regular file",
            LogLevel::Error));
        EXPECT_FALSE(std::filesystem::exists(s.gameSaveDataPath));
    }
    EXPECT_FALSE(log.Contains("invalid"));
}

struct WriteFault {
    const char* name;
    std::function<void(FaultInjectingFileSystem&)> inject;
    // Whether the failed save is still the one found on disk. True only for folderFsync, which
    // fails after the rename has put the new file under the final name.
    bool newRecordLoads;
};
// Names the case in test names.
void PrintTo(const WriteFault& c, std::ostream* os) {
    *os << test::TestLabel(c.name);
}

class SaveWriteFaults : public ::testing::TestWithParam<std::tuple<WriteFault, bool>> {};

TEST_P(SaveWriteFaults, TheOldOrTheNewRecordLoadsAndTheFailureIsNotReportedAsSuccess) {
    const auto& [fault, background] = GetParam();
    test::TestDir dir;
    test::LogCapture log;
    // Declared before the manager so that it is destroyed after it, as the manager holds a pointer
    // to it.
    FaultInjectingFileSystem fs(PosixFileSystem::Instance());
    SerializationManager s({dir.path, &fs, background});
    ASSERT_TRUE(s.SaveGameData(Record(1)));
    // Puts the first record on disk before the fault is armed; otherwise the background writer
    // could meet the fault while still writing Record(1).
    ASSERT_TRUE(s.Flush());

    // Two failures, so the background writer's retry on Flush fails as well.
    fault.inject(fs);
    bool saved = s.SaveGameData(Record(2));
    bool flushed = s.Flush();
    // A direct save can report the failure at once, while a background one may only learn of it in
    // Flush, so one false result out of the two is enough.
    EXPECT_FALSE(saved && flushed);
    EXPECT_TRUE(log.Contains("could not save " + s.gameSaveDataPath.string(), LogLevel::Error));

    fs.ClearFaults();
    SerializationManager reader({dir.path, nullptr, false});
    EXPECT_EQ(reader.LoadGameData(), fault.newRecordLoads ? Record(2) : Record(1));
    EXPECT_FALSE(log.Contains("was invalid"));
}

INSTANTIATE_TEST_SUITE_P(
    EachStep, SaveWriteFaults,
    ::testing::Combine(
        ::testing::Values(
            WriteFault{"open", [](auto& fs) { fs.Fail(Op::Create, std::errc::permission_denied, 2); }, false},
            WriteFault{"shortWrite",
                       [](auto& fs) {
                           fs.ShortWrite(10);
                           // Joined to the shortened write so that the writer cannot complete the
                           // record by writing the remaining bytes.
                           fs.Fail(Op::Write, std::errc::io_error, 2, 1);
                       },
                       false},
            WriteFault{"fsync", [](auto& fs) { fs.Fail(Op::Sync, std::errc::io_error, 2); }, false},
            WriteFault{"rename", [](auto& fs) { fs.Fail(Op::Rename, std::errc::io_error, 2); }, false},
            WriteFault{"folderFsync", [](auto& fs) { fs.Fail(Op::SyncDirectory, std::errc::io_error, 2); },
                       true},
            WriteFault{"fullDisk", [](auto& fs) { fs.SetFreeSpace(20); }, false}),
        ::testing::Bool()),
    [](const auto& info) {
        // Gives names such as rename_direct and fsync_background, which stay unique because every
        // fault appears once with each flag.
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) ? "_background" : "_direct");
    });

}  // namespace
}  // namespace zb
