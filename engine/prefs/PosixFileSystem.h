/*
 * Declares the disk-backed file system that Prefs falls back on when given none and that
 * DurableFile::ReadText uses directly.
 */
#pragma once
#include "engine/prefs/FileSystem.h"

namespace zb {

/// FileSystem over POSIX calls (open, write, fsync, rename). Stateless; one shared instance.
class PosixFileSystem final : public FileSystem {
public:
    static PosixFileSystem& Instance();

    std::error_code ReadFile(const std::filesystem::path& path, std::string& out, size_t maxBytes) override;
    // Null with `error` set when the open fails; on success `error` is left as it was.
    std::unique_ptr<WritableFile> Create(const std::filesystem::path& path, std::error_code& error) override;
    std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    std::error_code SyncDirectory(const std::filesystem::path& dir) override;
    std::error_code Remove(const std::filesystem::path& path) override;
    bool Exists(const std::filesystem::path& path) override;
};

}  // namespace zb
