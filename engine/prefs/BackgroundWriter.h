#pragma once
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/FileSystem.h"

namespace zb {

/// Replaces files crash-safely on a worker thread, so the main thread only hands over bytes.
/// Per file only the newest bytes are kept: a burst of saves costs one write of the last record,
/// and a record is always written whole. Failures are logged on the main thread (at the next
/// Submit or Flush); a failed record is retried by the next Flush unless a newer one replaced it.
class BackgroundWriter {
public:
    explicit BackgroundWriter(FileSystem& fs);
    /// Flushes, then stops the worker.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    /// Queues `bytes` as the next content of `file`, replacing anything still queued for it.
    void Submit(const std::filesystem::path& file, std::string bytes);

    /// Blocks until everything submitted so far is on disk (pause, quit). Returns false, having
    /// logged why, when the newest record of some file could not be written.
    bool Flush();

    /// Logs failures the worker met since the last call.
    void ReportFailures();

    /// Completed replacements, successful or not (tests and benchmarks read it).
    uint64_t writesAttempted() const;

private:
    struct Job {
        std::string bytes;
        uint64_t seq = 0;
    };
    void Run();

    FileSystem& _fs;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::map<std::string, Job> _pending;
    std::map<std::string, Job> _failed;  // newest record of a file whose write failed
    std::vector<std::string> _messages;  // failure lines for the main thread to log
    uint64_t _seq = 0;
    uint64_t _attempted = 0;
    bool _busy = false;
    bool _stop = false;
    std::thread _worker;
};

}  // namespace zb
