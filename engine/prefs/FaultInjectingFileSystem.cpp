/*
 * Puts a layer of planned failures in front of another file system. Operations other than Exists
 * first pass through Hit, which counts the call and may return a planned error; otherwise the call
 * goes on to the inner object. Create wraps the opened file in FaultyWritableFile, so writes,
 * syncs and closes draw on the same plans and counters. These are plain members without a lock.
 */
#include "engine/prefs/FaultInjectingFileSystem.h"

#include <algorithm>

namespace zb {

// Refers back to the file system that created it, which must outlive it. Faults planned after the
// file was opened therefore still apply to it.
class FaultyWritableFile final : public WritableFile {
public:
    FaultyWritableFile(FaultInjectingFileSystem& fs, std::unique_ptr<WritableFile> inner)
        : _fs(fs), _inner(std::move(inner)) {}

    size_t Write(const char* data, size_t size, std::error_code& error) override {
        // A planned error returns before the limits below, so a pending short write is kept for
        // the next call.
        if ((error = _fs.Hit(FaultInjectingFileSystem::Op::Write))) return 0;
        size_t n = size;
        // Used up by one write, even if that write then finds no free space.
        if (_fs._shortWrite) {
            n = std::min(n, *_fs._shortWrite);
            _fs._shortWrite.reset();
        }
        // With 10 bytes free, a write of 25 takes 10 and reports no error; the next one gets
        // no_space_on_device. What the inner file took is subtracted, and `n` was capped to the
        // free space first.
        if (_fs._freeSpace) {
            if (*_fs._freeSpace == 0) {
                error = std::make_error_code(std::errc::no_space_on_device);
                return 0;
            }
            n = std::min(n, *_fs._freeSpace);
        }
        size_t written = _inner->Write(data, n, error);
        if (_fs._freeSpace) *_fs._freeSpace -= written;
        return written;
    }
    std::error_code Sync() override {
        if (auto e = _fs.Hit(FaultInjectingFileSystem::Op::Sync)) return e;
        return _inner->Sync();
    }
    std::error_code Close() override {
        // A failed close still releases the descriptor, as POSIX close does.
        auto injected = _fs.Hit(FaultInjectingFileSystem::Op::Close);
        auto e = _inner->Close();
        return injected ? injected : e;
    }

private:
    FaultInjectingFileSystem& _fs;
    std::unique_ptr<WritableFile> _inner;
};

FaultInjectingFileSystem::FaultInjectingFileSystem(FileSystem& inner) : _inner(inner) {}

// Replaces any earlier plan for the same step. With `times` 2 and `after` 1, the first call
// passes, the second and third fail, and the fourth passes again.
void FaultInjectingFileSystem::Fail(Op op, std::errc error, int times, int after) {
    _failTimes[static_cast<size_t>(op)] = times;
    _failAfter[static_cast<size_t>(op)] = after;
    _failError[static_cast<size_t>(op)] = error;
}

void FaultInjectingFileSystem::ShortWrite(size_t bytes) {
    _shortWrite = bytes;
}

// Leaves the call counts alone, so a test can still compare them afterwards.
void FaultInjectingFileSystem::ClearFaults() {
    _failTimes.fill(0);
    _failAfter.fill(0);
    _shortWrite.reset();
    _freeSpace.reset();
}

std::error_code FaultInjectingFileSystem::Hit(Op op) {
    auto i = static_cast<size_t>(op);
    ++_calls[i];
    // The calls to let through are counted down first, and just while failures are planned.
    if (_failTimes[i] > 0 && _failAfter[i] > 0) {
        --_failAfter[i];
    } else if (_failTimes[i] > 0) {
        --_failTimes[i];
        return std::make_error_code(_failError[i]);
    }
    return {};
}

std::error_code FaultInjectingFileSystem::ReadFile(const std::filesystem::path& path, std::string& out,
                                                   size_t maxBytes) {
    if (auto e = Hit(Op::Read)) return e;
    return _inner.ReadFile(path, out, maxBytes);
}

std::unique_ptr<WritableFile> FaultInjectingFileSystem::Create(const std::filesystem::path& path,
                                                               std::error_code& error) {
    if ((error = Hit(Op::Create))) return nullptr;
    auto inner = _inner.Create(path, error);
    if (!inner) return nullptr;
    return std::make_unique<FaultyWritableFile>(*this, std::move(inner));
}

std::error_code FaultInjectingFileSystem::Rename(const std::filesystem::path& from,
                                                 const std::filesystem::path& to) {
    if (auto e = Hit(Op::Rename)) return e;
    return _inner.Rename(from, to);
}

std::error_code FaultInjectingFileSystem::SyncDirectory(const std::filesystem::path& dir) {
    if (auto e = Hit(Op::SyncDirectory)) return e;
    return _inner.SyncDirectory(dir);
}

std::error_code FaultInjectingFileSystem::Remove(const std::filesystem::path& path) {
    if (auto e = Hit(Op::Remove)) return e;
    return _inner.Remove(path);
}

// Has no Op of its own, so it is neither counted nor made to fail.
bool FaultInjectingFileSystem::Exists(const std::filesystem::path& path) {
    return _inner.Exists(path);
}

}  // namespace zb
