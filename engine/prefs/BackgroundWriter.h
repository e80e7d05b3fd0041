#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/FileSystem.h"

namespace zb {

/// Replaces files crash-safely on a worker thread, so the main thread only hands over bytes.
/// Per file only the newest bytes are kept: a burst of saves costs one write of the last record,
/// and a record is always written whole. A file is replaced at most once per `minInterval`
/// (flash wear, stalls) unless a write is asked for at once (a purchase, a level end) or flushed.
/// A file whose write fails keeps its record in memory and is retried with a growing delay; the
/// failure is reported once per streak and once when writing works again. Reports are logged on
/// the main thread (at the next Submit, Flush or ReportFailures).
class BackgroundWriter {
public:
    using Duration = std::chrono::steady_clock::duration;

    explicit BackgroundWriter(FileSystem& fs, Duration minInterval = Duration::zero());
    /// Flushes, then stops the worker.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    enum class When { Soon, Now };
    /// Queues `bytes` as the next content of `file`, replacing anything still queued for it.
    /// Soon: once the file's interval since its last write has passed. Now: without waiting.
    void Submit(const std::filesystem::path& file, std::string bytes, When when = When::Soon);
    /// Has whatever is queued for `file` written without waiting for the interval.
    void Expedite(const std::filesystem::path& file);

    /// Writes everything queued at once and blocks until each file has been tried (pause, quit).
    /// False when some file's newest record is still not on disk.
    bool Flush();

    /// Logs what the worker reported since the last call.
    void ReportFailures();

    /// Completed replacements, successful or not (tests and benchmarks read it).
    uint64_t writesAttempted() const;

    /// First delay before a failed file is tried again; it doubles per failure up to the maximum.
    static constexpr Duration kFirstRetry = std::chrono::seconds(1);
    static constexpr Duration kMaxRetry = std::chrono::seconds(30);

private:
    using TimePoint = std::chrono::steady_clock::time_point;
    struct FileState {
        std::optional<std::string> bytes;  // the newest record not yet on disk
        bool now = false;                  // write without waiting for the interval
        bool everWritten = false;
        TimePoint lastAttempt{};
        TimePoint retryAt{};
        int failures = 0;  // of the current streak
    };
    void Run();
    /// The file due first and when it is due; nullopt when nothing is queued.
    std::optional<std::pair<std::string, TimePoint>> NextDue();
    bool AnyToWriteNow() const;
    void Report(std::vector<std::pair<LogLevel, std::string>>& out);

    FileSystem& _fs;
    const Duration _minInterval;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::map<std::string, FileState> _files;
    std::vector<std::pair<LogLevel, std::string>> _messages;  // for the main thread to log
    uint64_t _attempted = 0;
    bool _busy = false;
    bool _stop = false;
    std::thread _worker;
};

}  // namespace zb
