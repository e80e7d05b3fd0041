#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <system_error>

#include "engine/prefs/FileSystem.h"

namespace zb {

/// A FileSystem for tests that forwards to a real one and fails chosen steps on demand: the next
/// n calls of a step, a short write, or a disk that fills up after a number of bytes.
class FaultInjectingFileSystem final : public FileSystem {
public:
    enum class Op { Read, Create, Write, Sync, Close, Rename, SyncDirectory, Remove, Count };

    explicit FaultInjectingFileSystem(FileSystem& inner);

    /// After `after` more successful calls, the next `times` calls of `op` fail with `error`
    /// (and do nothing).
    void Fail(Op op, std::errc error, int times = 1, int after = 0);
    /// The next write call takes at most `bytes` bytes and reports no error.
    void ShortWrite(size_t bytes);
    /// Only `bytes` more bytes fit; writes beyond them are cut short, then fail with ENOSPC.
    void SetFreeSpace(std::optional<size_t> bytes) { _freeSpace = bytes; }
    void ClearFaults();
    int calls(Op op) const { return _calls[static_cast<size_t>(op)]; }

    std::error_code ReadFile(const std::filesystem::path& path, std::string& out, size_t maxBytes) override;
    std::unique_ptr<WritableFile> Create(const std::filesystem::path& path, std::error_code& error) override;
    std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    std::error_code SyncDirectory(const std::filesystem::path& dir) override;
    std::error_code Remove(const std::filesystem::path& path) override;
    bool Exists(const std::filesystem::path& path) override;

private:
    friend class FaultyWritableFile;
    /// Counts the call and returns the injected error for it, if any.
    std::error_code Hit(Op op);

    FileSystem& _inner;
    std::array<int, static_cast<size_t>(Op::Count)> _calls{};
    std::array<int, static_cast<size_t>(Op::Count)> _failTimes{};
    std::array<int, static_cast<size_t>(Op::Count)> _failAfter{};
    std::array<std::errc, static_cast<size_t>(Op::Count)> _failError{};
    std::optional<size_t> _shortWrite;
    std::optional<size_t> _freeSpace;
};

}  // namespace zb
