/*
 * Saves files on a worker thread, keeping only the newest contents per file. Submit stores bytes
 * in _files and wakes the worker; Run picks the file due soonest, writes it with the mutex
 * released, and on failure puts the bytes back for a later try. The mutex guards the file states,
 * flags and counters. The worker only queues its messages, which are logged by whichever thread
 * next calls Submit, Flush or ReportFailures.
 */
#include "engine/prefs/BackgroundWriter.h"

#include <algorithm>

#include "engine/prefs/DurableFile.h"

namespace zb {

BackgroundWriter::BackgroundWriter(FileSystem& fs, Duration minInterval)
    : _fs(fs), _minInterval(minInterval), _worker([this] { Run(); }) {}

BackgroundWriter::~BackgroundWriter() {
    // Pending data gets one last attempt before the worker is told to stop; bytes that still fail
    // are lost with the object.
    Flush();
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    _worker.join();
}

void BackgroundWriter::Report(std::vector<std::pair<LogLevel, std::string>>& out) {
    for (auto& [level, text] : out) Log::Write(level, text);
}

void BackgroundWriter::Submit(const std::filesystem::path& file, std::string bytes, When when) {
    std::vector<std::pair<LogLevel, std::string>> messages;
    {
        std::lock_guard lock(_mutex);
        FileState& f = _files[file.string()];
        // Replaces contents not yet written. An earlier request for immediate writing stays set,
        // so it then applies to the newer bytes.
        f.bytes = std::move(bytes);
        if (when == When::Now) f.now = true;
        messages.swap(_messages);
    }
    _wake.notify_one();
    // Logging happens after the lock is released, so a slow log does not hold up the worker.
    Report(messages);
}

void BackgroundWriter::Expedite(const std::filesystem::path& file) {
    {
        std::lock_guard lock(_mutex);
        auto it = _files.find(file.string());
        // Nothing is pending if the file is unknown, already written or being written at this
        // moment.
        if (it == _files.end() || !it->second.bytes) return;
        it->second.now = true;
    }
    _wake.notify_one();
}

bool BackgroundWriter::AnyToWriteNow() const {
    return std::any_of(_files.begin(), _files.end(),
                       [](const auto& f) { return f.second.bytes && f.second.now; });
}

bool BackgroundWriter::Flush() {
    std::vector<std::pair<LogLevel, std::string>> messages;
    bool ok;
    {
        std::unique_lock lock(_mutex);
        for (auto& [name, f] : _files)
            if (f.bytes) f.now = true;
        _wake.notify_one();
        // The worker clears now when it takes a file and a failure does not set it again, so a
        // full disk ends this wait after one attempt instead of blocking forever. The busy check
        // covers a write already under way.
        _idle.wait(lock, [this] { return !_busy && !AnyToWriteNow(); });
        // A failed write has put its bytes back, so leftover bytes mean that something is not
        // saved.
        ok = std::none_of(_files.begin(), _files.end(),
                          [](const auto& f) { return f.second.bytes.has_value(); });
        messages.swap(_messages);
    }
    Report(messages);
    return ok;
}

void BackgroundWriter::ReportFailures() {
    std::vector<std::pair<LogLevel, std::string>> messages;
    {
        std::lock_guard lock(_mutex);
        messages.swap(_messages);
    }
    Report(messages);
}

uint64_t BackgroundWriter::writesAttempted() const {
    std::lock_guard lock(_mutex);
    return _attempted;
}

std::optional<std::pair<std::string, BackgroundWriter::TimePoint>> BackgroundWriter::NextDue() {
    std::optional<std::pair<std::string, TimePoint>> best;
    for (const auto& [name, f] : _files) {
        if (!f.bytes) continue;
        // The minimum time means due at once: for urgent files, even during a retry delay, and for
        // files never attempted. Otherwise, with a 2 s interval, a file last attempted at 10 s is
        // due at 12 s, or at retryAt if that is later.
        TimePoint due = TimePoint::min();
        if (!f.now) {
            if (f.everWritten || f.failures > 0) due = f.lastAttempt + _minInterval;
            if (f.failures > 0) due = std::max(due, f.retryAt);
        }
        if (!best || due < best->second) best = {name, due};
    }
    return best;
}

void BackgroundWriter::Run() {
    std::unique_lock lock(_mutex);
    while (!_stop) {
        auto next = NextDue();
        if (!next) {
            _wake.wait(lock);
            continue;
        }
        if (next->second > std::chrono::steady_clock::now()) {
            // Returns early when new work arrives, and the loop then chooses again, since another
            // file may now be due sooner.
            _wake.wait_until(lock, next->second);
            continue;
        }
        const std::string name = next->first;
        std::string bytes = std::move(*_files[name].bytes);
        // Moving the string out leaves the optional engaged, so it is reset explicitly. Bytes
        // found here after the write can then only come from a newer Submit.
        _files[name].bytes.reset();
        _files[name].now = false;
        _busy = true;
        lock.unlock();
        DurableFile::WriteResult r = DurableFile::Replace(_fs, name, bytes);
        const TimePoint done = std::chrono::steady_clock::now();
        lock.lock();
        _busy = false;
        ++_attempted;
        FileState& f = _files[name];  // references into the map survive inserts
        f.lastAttempt = done;
        if (r.ok()) {
            if (f.failures > 0)
                _messages.emplace_back(
                    LogLevel::Warning,
                    "saved " + name + " again after " + std::to_string(f.failures) + " failed attempts");
            f.failures = 0;
            f.everWritten = true;
        } else {
            // One line per streak: a full or read-only disk would otherwise log every retry.
            if (f.failures == 0)
                _messages.emplace_back(LogLevel::Error,
                                       r.Describe(name) + "; keeping the data in memory and trying again");
            ++f.failures;
            Duration delay = kFirstRetry;
            // The wait doubles with each failure in a row: the third waits four times kFirstRetry,
            // unless kMaxRetry caps it.
            for (int i = 1; i < f.failures && delay < kMaxRetry; ++i) delay *= 2;
            f.retryAt = done + std::min(delay, kMaxRetry);
            if (!f.bytes) f.bytes = std::move(bytes);  // unless a newer record came meanwhile
        }
        // Wakes Flush after failures as well, as it waits for attempts and not for successes.
        _idle.notify_all();
    }
}

}  // namespace zb
