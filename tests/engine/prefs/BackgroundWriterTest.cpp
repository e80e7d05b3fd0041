#include <gtest/gtest.h>

#include "engine/prefs/BackgroundWriter.h"
#include "engine/prefs/FaultInjectingFileSystem.h"
#include "engine/prefs/PosixFileSystem.h"
#include "tests/engine/prefs/TestDir.h"

namespace zb {
namespace {

using Op = FaultInjectingFileSystem::Op;

TEST(BackgroundWriter, ABurstEndsWithTheNewestRecordWhole) {
    test::TestDir dir;
    BackgroundWriter writer(PosixFileSystem::Instance());
    for (int i = 0; i < 500; ++i) writer.Submit(dir / "a.json", "record " + std::to_string(i));
    writer.Submit(dir / "b.json", "other file");
    EXPECT_TRUE(writer.Flush());
    EXPECT_EQ(test::ReadText(dir / "a.json"), "record 499");
    EXPECT_EQ(test::ReadText(dir / "b.json"), "other file");
    // Superseded records are skipped rather than written one by one.
    EXPECT_LT(writer.writesAttempted(), 502u);
}

TEST(BackgroundWriter, AFailedWriteIsLoggedOnTheCallersThreadAndRetriedByFlush) {
    test::TestDir dir;
    test::LogCapture log;
    FaultInjectingFileSystem fs(PosixFileSystem::Instance());
    BackgroundWriter writer(fs);
    writer.Submit(dir / "s.json", "old");
    ASSERT_TRUE(writer.Flush());

    fs.Fail(Op::Sync, std::errc::io_error, 2);  // the write and Flush's retry both fail
    writer.Submit(dir / "s.json", "new");
    EXPECT_FALSE(writer.Flush());
    EXPECT_TRUE(log.Contains("could not save", LogLevel::Error));
    EXPECT_EQ(test::ReadText(dir / "s.json"), "old");

    // The disk recovers: the next flush still has the record and writes it.
    EXPECT_TRUE(writer.Flush());
    EXPECT_EQ(test::ReadText(dir / "s.json"), "new");
}

TEST(BackgroundWriter, DestructionWritesWhatIsStillQueued) {
    test::TestDir dir;
    {
        BackgroundWriter writer(PosixFileSystem::Instance());
        writer.Submit(dir / "q.json", "queued at quit");
    }
    EXPECT_EQ(test::ReadText(dir / "q.json"), "queued at quit");
}

}  // namespace
}  // namespace zb
