#pragma once
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/prefs/FileSystem.h"

namespace zb {

/// Crash-safe whole-file replacement and the matching reads. A file is never left half-written:
/// the bytes go to `<file>.tmp`, which is flushed, fsynced and renamed over the file, and then the
/// folder is fsynced. These functions never log (a background thread calls them); callers report
/// the result.
class DurableFile {
public:
    /// Steps of a replacement, in order; a failure names the step it stopped at.
    enum class Step { None, Open, Write, Sync, Close, Rename, SyncDirectory };

    struct WriteResult {
        Step failedStep = Step::None;
        std::error_code error;
        /// True when the new content has replaced the old one (even if the folder sync failed).
        bool replaced = false;
        bool ok() const { return failedStep == Step::None; }
        /// "could not save <file>: fsync failed: No space left on device"
        std::string Describe(const std::filesystem::path& file) const;
    };

    enum class ReadStatus { Ok, Missing, Error };
    struct ReadResult {
        ReadStatus status = ReadStatus::Missing;
        std::string text;
        std::error_code error;
        size_t maxBytes = 0;
        /// "missing", "larger than 1048576 bytes", "not a regular file", "Permission denied".
        std::string Describe() const;
    };

    /// Replaces the content of `file` with `bytes`. On any failure before the rename the old
    /// content stays in place and the temp file is removed.
    static WriteResult Replace(FileSystem& fs, const std::filesystem::path& file, std::string_view bytes);

    /// Reads a whole file of at most `maxBytes`; a missing file is not an error.
    static ReadResult Read(FileSystem& fs, const std::filesystem::path& file, size_t maxBytes);

    /// Reads a whole file of at most `maxBytes` from the real disk (game data, scripts); nullopt
    /// with "<file>: <why>" in `error` when it is missing, too large, not a regular file or unreadable.
    static std::optional<std::string> ReadText(const std::filesystem::path& file, size_t maxBytes,
                                               std::string& error);
    /// A size no data file of the game comes near.
    static constexpr size_t kMaxDataFileBytes = 8u << 20;

    /// Renames a damaged file to `<file>.corrupt-<YYYYMMDD-HHMMSS>` (with a counter if that name is
    /// taken) so it is never overwritten. Returns the new path, or nullopt with `error` set.
    static std::optional<std::filesystem::path> MoveAside(FileSystem& fs, const std::filesystem::path& file,
                                                          std::chrono::system_clock::time_point now,
                                                          std::error_code& error);

    /// Writes `bytes` (a file's content before it was repaired) crash-safely to
    /// `<file>.repaired-<YYYYMMDD-HHMMSS>`, leaving `file` in place. Returns the copy's path.
    static std::optional<std::filesystem::path> CopyAside(FileSystem& fs, const std::filesystem::path& file,
                                                          std::string_view bytes,
                                                          std::chrono::system_clock::time_point now,
                                                          std::error_code& error);

    static std::filesystem::path TempPathFor(const std::filesystem::path& file);
    static const char* StepName(Step step);
};

}  // namespace zb
