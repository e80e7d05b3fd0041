#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/prefs/BackgroundWriter.h"
#include "engine/prefs/FaultInjectingFileSystem.h"
#include "engine/prefs/PosixFileSystem.h"
#include "tests/engine/prefs/TestDir.h"

namespace zb {
namespace {

using Op = FaultInjectingFileSystem::Op;

// Holds the worker inside its first file creation until the test lets it go, so records can be
// queued behind a write in progress without racing it.
class GatedFileSystem final : public FileSystem {
public:
    /// Blocks until the worker is inside Create.
    void WaitUntilHeld() {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [this] { return _held; });
    }
    void Release() {
        {
            std::lock_guard lock(_mutex);
            _released = true;
        }
        _changed.notify_all();
    }

    std::error_code ReadFile(const std::filesystem::path& path, std::string& out, size_t maxBytes) override {
        return _inner.ReadFile(path, out, maxBytes);
    }
    std::unique_ptr<WritableFile> Create(const std::filesystem::path& path, std::error_code& error) override {
        {
            std::unique_lock lock(_mutex);
            _held = true;
            _changed.notify_all();
            _changed.wait(lock, [this] { return _released; });
        }
        return _inner.Create(path, error);
    }
    std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return _inner.Rename(from, to);
    }
    std::error_code SyncDirectory(const std::filesystem::path& dir) override {
        return _inner.SyncDirectory(dir);
    }
    std::error_code Remove(const std::filesystem::path& path) override { return _inner.Remove(path); }
    bool Exists(const std::filesystem::path& path) override { return _inner.Exists(path); }

private:
    FileSystem& _inner = PosixFileSystem::Instance();
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _held = false, _released = false;
};

TEST(BackgroundWriter, RecordsSupersededWhileAWriteIsUnderWayAreNeverWritten) {
    test::TestDir dir;
    GatedFileSystem fs;
    BackgroundWriter writer(fs);
    writer.Submit(dir / "a.json", "record 0");
    fs.WaitUntilHeld();
    for (int i = 1; i < 500; ++i) writer.Submit(dir / "a.json", "record " + std::to_string(i));
    writer.Submit(dir / "b.json", "other file");
    fs.Release();
    EXPECT_TRUE(writer.Flush());
    EXPECT_EQ(test::ReadText(dir / "a.json"), "record 499");
    EXPECT_EQ(test::ReadText(dir / "b.json"), "other file");
    // The first record, then only the newest of the 499 queued behind it, then the other file.
    EXPECT_EQ(writer.writesAttempted(), 3u);
}

TEST(BackgroundWriter, AFailedWriteIsLoggedOnTheCallersThreadAndRetriedByFlush) {
    test::TestDir dir;
    test::LogCapture log;
    FaultInjectingFileSystem fs(PosixFileSystem::Instance());
    // A long interval: after the first write only a flush writes, so the test sees every attempt.
    BackgroundWriter writer(fs, std::chrono::hours(1));
    writer.Submit(dir / "s.json", "old");
    ASSERT_TRUE(writer.Flush());

    fs.Fail(Op::Sync, std::errc::io_error);
    writer.Submit(dir / "s.json", "new");
    EXPECT_FALSE(writer.Flush());
    EXPECT_TRUE(log.Contains("could not save", LogLevel::Error));
    EXPECT_EQ(test::ReadText(dir / "s.json"), "old");

    // The disk recovers: the next flush still has the record and writes it.
    EXPECT_TRUE(writer.Flush());
    EXPECT_EQ(test::ReadText(dir / "s.json"), "new");
}

// Waits (up to 5 s) for the worker to have tried `n` writes.
bool AttemptsReach(const BackgroundWriter& writer, uint64_t n) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (writer.writesAttempted() < n && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return writer.writesAttempted() >= n;
}

TEST(BackgroundWriter, AFileIsReplacedAtMostOncePerIntervalUnlessAskedToWriteAtOnce) {
    test::TestDir dir;
    BackgroundWriter writer(PosixFileSystem::Instance(), std::chrono::hours(1));
    writer.Submit(dir / "s.json", "first");  // a file never written goes at once
    ASSERT_TRUE(AttemptsReach(writer, 1));
    for (int i = 0; i < 50; ++i) writer.Submit(dir / "s.json", "pick-up " + std::to_string(i));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));  // time enough to misbehave
    EXPECT_EQ(writer.writesAttempted(), 1u);
    EXPECT_EQ(test::ReadText(dir / "s.json"), "first");

    writer.Submit(dir / "s.json", "level end", BackgroundWriter::When::Now);
    ASSERT_TRUE(AttemptsReach(writer, 2));
    EXPECT_EQ(test::ReadText(dir / "s.json"), "level end");  // the superseded pick-ups were never written
    writer.Submit(dir / "s.json", "quit");
    EXPECT_TRUE(writer.Flush());
    EXPECT_EQ(writer.writesAttempted(), 3u);
    EXPECT_EQ(test::ReadText(dir / "s.json"), "quit");
}

TEST(BackgroundWriter, AFullDiskIsReportedOncePerStreakAndTheDataWaitsInMemory) {
    test::TestDir dir;
    test::LogCapture log;
    FaultInjectingFileSystem fs(PosixFileSystem::Instance());
    BackgroundWriter writer(fs, std::chrono::hours(1));
    writer.Submit(dir / "s.json", "saved");
    ASSERT_TRUE(writer.Flush());

    fs.SetFreeSpace(0);
    for (int i = 0; i < 20; ++i) {
        writer.Submit(dir / "s.json", "coins " + std::to_string(i));
        EXPECT_FALSE(writer.Flush());
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("No space left on device", LogLevel::Error));
    EXPECT_EQ(test::ReadText(dir / "s.json"), "saved");

    fs.SetFreeSpace(std::nullopt);
    EXPECT_TRUE(writer.Flush());
    EXPECT_EQ(test::ReadText(dir / "s.json"), "coins 19");
    EXPECT_TRUE(log.Contains("s.json again after 20 failed attempts", LogLevel::Warning));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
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
