#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace zb {

/// A file open for writing. Owned by whoever created it; the destructor closes without reporting.
class WritableFile {
public:
    virtual ~WritableFile() = default;
    /// Writes up to `size` bytes and returns how many were taken (possibly fewer). Sets `error` on
    /// failure; bytes reported as taken are in the file.
    virtual size_t Write(const char* data, size_t size, std::error_code& error) = 0;
    /// Forces the file's content to stable storage.
    virtual std::error_code Sync() = 0;
    virtual std::error_code Close() = 0;
};

/// The file operations saving needs. The real one is PosixFileSystem; tests inject faults through
/// FaultInjectingFileSystem.
class FileSystem {
public:
    virtual ~FileSystem() = default;
    /// Reads the whole file into `out`. A missing file gives errc::no_such_file_or_directory; a file
    /// longer than `maxBytes` gives errc::file_too_large and leaves `out` empty.
    virtual std::error_code ReadFile(const std::filesystem::path& path, std::string& out,
                                     size_t maxBytes) = 0;
    /// Creates or truncates `path` for writing.
    virtual std::unique_ptr<WritableFile> Create(const std::filesystem::path& path,
                                                 std::error_code& error) = 0;
    /// Atomically replaces `to` with `from`.
    virtual std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    /// Makes the directory's entries (a rename into it) durable.
    virtual std::error_code SyncDirectory(const std::filesystem::path& dir) = 0;
    virtual std::error_code Remove(const std::filesystem::path& path) = 0;
    virtual bool Exists(const std::filesystem::path& path) = 0;
};

}  // namespace zb
