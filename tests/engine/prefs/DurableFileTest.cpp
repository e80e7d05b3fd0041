/*
 * Checks that DurableFile replaces a file so that a failure at each step tried leaves the whole
 * old or the whole new content, and how it reads files and moves damaged ones aside. Each fault
 * case writes a first record cleanly, sets up a fault in the file system, replaces the record
 * again, and compares the reported step, the content and the folder listing. The read and move
 * tests use PosixFileSystem directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "engine/prefs/DurableFile.h"
#include "engine/prefs/FaultInjectingFileSystem.h"
#include "engine/prefs/PosixFileSystem.h"
#include "tests/engine/prefs/TestDir.h"
#include "tests/support/TestLabel.h"

namespace zb {
namespace {

using Op = FaultInjectingFileSystem::Op;
using Step = DurableFile::Step;

struct FaultCase {
    const char* name;
    std::function<void(FaultInjectingFileSystem&)> inject;
    Step failedStep;
    // Kept apart from failedStep because a replacement can report failure with the new content
    // already in place.
    bool newContentInPlace;
};
// Names the case in test names.
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << test::TestLabel(c.name);
}

class DurableFileFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(DurableFileFaults, OldOrNewContentSurvivesAndTheFailureIsReported) {
    const FaultCase& c = GetParam();
    test::TestDir dir;
    const auto file = dir / "SaveData.json";
    FaultInjectingFileSystem fs(PosixFileSystem::Instance());
    // Written before the fault is set, so only the second replacement meets it and there is old
    // content to lose.
    ASSERT_TRUE(DurableFile::Replace(fs, file, "old record").ok());

    c.inject(fs);
    // Longer than the 1000 bytes left in diskFillsMidway, so that disk runs out with the record
    // partly written.
    DurableFile::WriteResult r = DurableFile::Replace(fs, file, std::string(4096, 'n'));

    EXPECT_EQ(r.failedStep, c.failedStep);
    EXPECT_EQ(r.ok(), c.failedStep == Step::None);
    EXPECT_EQ(test::ReadText(file), c.newContentInPlace ? std::string(4096, 'n') : "old record");
    if (!r.ok()) {
        EXPECT_NE(r.Describe(file).find(DurableFile::StepName(c.failedStep)), std::string::npos);
    }
    // No temp file is left behind to confuse a later run.
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"SaveData.json"});
}

// Up to and including the rename a failure leaves the old record, since the target is untouched
// until then. Only the folder fsync comes after it: the new record is visible, but the failure is
// still reported because the rename might not survive a power loss.
INSTANTIATE_TEST_SUITE_P(
    EachStep, DurableFileFaults,
    ::testing::Values(
        FaultCase{"open", [](auto& fs) { fs.Fail(Op::Create, std::errc::permission_denied); }, Step::Open,
                  false},
        FaultCase{"write", [](auto& fs) { fs.Fail(Op::Write, std::errc::io_error); }, Step::Write, false},
        FaultCase{"shortWriteThenError",
                  [](auto& fs) {
                      // The first write takes only part of the record and the error strikes a
                      // later one, so the code that writes the rest must report it too.
                      fs.ShortWrite(100);
                      fs.Fail(Op::Write, std::errc::io_error, 1, 1);
                  },
                  Step::Write, false},
        FaultCase{"shortWriteThenRest", [](auto& fs) { fs.ShortWrite(1); }, Step::None, true},
        FaultCase{"fsync", [](auto& fs) { fs.Fail(Op::Sync, std::errc::io_error); }, Step::Sync, false},
        FaultCase{"close", [](auto& fs) { fs.Fail(Op::Close, std::errc::io_error); }, Step::Close, false},
        FaultCase{"rename", [](auto& fs) { fs.Fail(Op::Rename, std::errc::read_only_file_system); },
                  Step::Rename, false},
        FaultCase{"folderFsync", [](auto& fs) { fs.Fail(Op::SyncDirectory, std::errc::io_error); },
                  Step::SyncDirectory, true},
        FaultCase{"fullDisk", [](auto& fs) { fs.SetFreeSpace(0); }, Step::Write, false},
        FaultCase{"diskFillsMidway", [](auto& fs) { fs.SetFreeSpace(1000); }, Step::Write, false}),
    [](const auto& info) { return info.param.name; });

TEST(DurableFile, ReadTellsMissingFromUnreadableAndRefusesOversizedFiles) {
    test::TestDir dir;
    auto& fs = PosixFileSystem::Instance();
    EXPECT_EQ(DurableFile::Read(fs, dir / "none", 100).status, DurableFile::ReadStatus::Missing);

    std::filesystem::create_directory(dir / "folder");
    // A folder exists but cannot be read as a file. That must not look like Missing, or a caller
    // could take an unreadable save for a first run.
    EXPECT_EQ(DurableFile::Read(fs, dir / "folder", 100).status, DurableFile::ReadStatus::Error);

    test::WriteText(dir / "big", std::string(101, 'x'));
    // The limit is inclusive: 101 bytes fail against 100 and pass against 101. An oversized file
    // gives no text at all, not its first 100 bytes.
    auto big = DurableFile::Read(fs, dir / "big", 100);
    EXPECT_EQ(big.status, DurableFile::ReadStatus::Error);
    EXPECT_EQ(big.error, std::errc::file_too_large);
    EXPECT_TRUE(big.text.empty());

    auto ok = DurableFile::Read(fs, dir / "big", 101);
    EXPECT_EQ(ok.status, DurableFile::ReadStatus::Ok);
    EXPECT_EQ(ok.text.size(), 101u);
}

TEST(DurableFile, MoveAsideKeepsEveryDamagedCopy) {
    test::TestDir dir;
    auto& fs = PosixFileSystem::Instance();
    const auto file = dir / "SaveData.json";
    // Both moves get this one time, so their names would collide if they were built from the time
    // alone.
    const auto now = std::chrono::system_clock::now();
    std::error_code e;
    test::WriteText(file, "first");
    auto a = DurableFile::MoveAside(fs, file, now, e);
    test::WriteText(file, "second");
    auto b = DurableFile::MoveAside(fs, file, now, e);  // same second: must not clobber the first
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b);
    EXPECT_EQ(a->filename().string().rfind("SaveData.json.corrupt-", 0), 0u);
    EXPECT_EQ(test::ReadText(*a), "first");
    EXPECT_EQ(test::ReadText(*b), "second");
    // The damaged file is moved and not copied, so its old name is free again.
    EXPECT_FALSE(fs.Exists(file));
}

}  // namespace
}  // namespace zb
