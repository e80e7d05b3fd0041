#include "engine/prefs/BackgroundWriter.h"

#include "engine/log/Log.h"
#include "engine/prefs/DurableFile.h"

namespace zb {

BackgroundWriter::BackgroundWriter(FileSystem& fs) : _fs(fs), _worker([this] { Run(); }) {}

BackgroundWriter::~BackgroundWriter() {
    Flush();
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    _worker.join();
}

void BackgroundWriter::Submit(const std::filesystem::path& file, std::string bytes) {
    std::vector<std::string> messages;
    {
        std::lock_guard lock(_mutex);
        Job& job = _pending[file.string()];
        job.bytes = std::move(bytes);
        job.seq = ++_seq;
        messages.swap(_messages);
    }
    _wake.notify_one();
    for (auto& m : messages) Log::Error(m);
}

bool BackgroundWriter::Flush() {
    std::vector<std::string> messages;
    bool ok;
    {
        std::unique_lock lock(_mutex);
        auto idle = [this] { return _pending.empty() && !_busy; };
        _idle.wait(lock, idle);
        // Give records that failed one more try now that the queue is drained.
        if (!_failed.empty()) {
            for (auto& [file, job] : _failed) _pending[file] = std::move(job);
            _failed.clear();
            _wake.notify_one();
            _idle.wait(lock, idle);
        }
        ok = _failed.empty();
        messages.swap(_messages);
    }
    for (auto& m : messages) Log::Error(m);
    return ok;
}

void BackgroundWriter::ReportFailures() {
    std::vector<std::string> messages;
    {
        std::lock_guard lock(_mutex);
        messages.swap(_messages);
    }
    for (auto& m : messages) Log::Error(m);
}

uint64_t BackgroundWriter::writesAttempted() const {
    std::lock_guard lock(_mutex);
    return _attempted;
}

void BackgroundWriter::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stop || !_pending.empty(); });
        if (_pending.empty()) return;  // stopping with nothing left
        auto node = _pending.extract(_pending.begin());
        _busy = true;
        lock.unlock();
        DurableFile::WriteResult r = DurableFile::Replace(_fs, node.key(), node.mapped().bytes);
        lock.lock();
        _busy = false;
        ++_attempted;
        const std::string& file = node.key();
        if (r.ok()) {
            if (auto it = _failed.find(file); it != _failed.end() && it->second.seq < node.mapped().seq)
                _failed.erase(it);
        } else {
            _messages.push_back(r.Describe(file));
            if (!_pending.count(file)) _failed[file] = std::move(node.mapped());
        }
        if (_pending.empty()) _idle.notify_all();
    }
}

}  // namespace zb
