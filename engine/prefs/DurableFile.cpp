/*
 * Carries out a replacement as a fixed chain of file-system calls and turns the outcome into a
 * result value, keeping no state between calls. Replace is the core: CopyAside writes through it,
 * while MoveAside just renames, and both first ask FreeAsideName for an unused name. Read sorts
 * failures into a missing file and real errors, and ReadText wraps it for callers that want the
 * text or a message. The file system is passed in, except in ReadText, which uses PosixFileSystem.
 */
#include "engine/prefs/DurableFile.h"

#include <ctime>

#include "engine/prefs/PosixFileSystem.h"

namespace zb {

const char* DurableFile::StepName(Step step) {
    switch (step) {
        case Step::None:
            return "none";
        case Step::Open:
            return "open";
        case Step::Write:
            return "write";
        case Step::Sync:
            return "fsync";
        case Step::Close:
            return "close";
        case Step::Rename:
            return "rename";
        case Step::SyncDirectory:
            return "folder fsync";
    }
    // Reached by a value outside the enum. With no default label in the switch, a compiler can
    // warn when a new step has no name here.
    return "?";
}

std::string DurableFile::WriteResult::Describe(const std::filesystem::path& file) const {
    if (ok()) return "saved " + file.string();
    std::string s =
        "could not save " + file.string() + ": " + StepName(failedStep) + " failed: " + error.message();
    // The folder sync is the one step that can fail after the rename, so this text goes with
    // Step::SyncDirectory.
    if (replaced) s += " (the new content is in place but may not survive a power loss)";
    return s;
}

// Appends to the full name instead of swapping the extension: `a.json` gives `a.json.tmp`. The
// temp file stays in the same folder because a rename cannot cross file systems. Two replacements
// of one file must not overlap, as they would share this name.
std::filesystem::path DurableFile::TempPathFor(const std::filesystem::path& file) {
    std::filesystem::path p = file;
    p += ".tmp";
    return p;
}

DurableFile::WriteResult DurableFile::Replace(FileSystem& fs, const std::filesystem::path& file,
                                              std::string_view bytes) {
    WriteResult r;
    const std::filesystem::path tmp = TempPathFor(file);
    // Fills in a generic I/O error when the failing call left no code, so a failed result still
    // has a message. After the rename the temp name no longer exists, hence no removal then.
    auto fail = [&](Step step, std::error_code e) {
        r.failedStep = step;
        r.error = e ? e : std::make_error_code(std::errc::io_error);
        if (!r.replaced) fs.Remove(tmp);  // best effort; a stale temp file is harmless
        return r;
    };

    std::error_code e;
    std::unique_ptr<WritableFile> out = fs.Create(tmp, e);
    if (!out) return fail(Step::Open, e);

    // A write may take fewer bytes than offered. If 4 of 10 are taken, the next round offers the
    // remaining 6 from offset 4. Empty `bytes` skip the loop and produce an empty file.
    size_t done = 0;
    while (done < bytes.size()) {
        size_t n = out->Write(bytes.data() + done, bytes.size() - done, e);
        if (e) return fail(Step::Write, e);
        // A write that takes nothing and reports nothing would loop forever.
        if (n == 0) return fail(Step::Write, std::make_error_code(std::errc::no_space_on_device));
        done += n;
    }
    // Must come before the rename; otherwise a power loss could leave the final name on a file
    // whose data had not reached the disk.
    if ((e = out->Sync())) return fail(Step::Sync, e);
    e = out->Close();
    // Releases the file object before the error is looked at, so no handle is held when the temp
    // file is removed or renamed.
    out.reset();
    if (e) return fail(Step::Close, e);
    if ((e = fs.Rename(tmp, file))) return fail(Step::Rename, e);
    // Set before the folder sync, so a failure there is still reported as content in place.
    r.replaced = true;
    if ((e = fs.SyncDirectory(file.parent_path()))) return fail(Step::SyncDirectory, e);
    return r;
}

std::string DurableFile::ReadResult::Describe() const {
    switch (status) {
        case ReadStatus::Ok:
            return "read";
        case ReadStatus::Missing:
            return "missing";
        case ReadStatus::Error:
            break;
    }
    if (error == std::errc::file_too_large) return "larger than " + std::to_string(maxBytes) + " bytes";
    if (error == std::errc::is_a_directory) return "not a regular file";
    return error.message();
}

std::optional<std::string> DurableFile::ReadText(const std::filesystem::path& file, size_t maxBytes,
                                                 std::string& error) {
    ReadResult r = Read(PosixFileSystem::Instance(), file, maxBytes);
    if (r.status == ReadStatus::Ok) return std::move(r.text);
    error = file.string() + ": " + r.Describe();
    return std::nullopt;
}

DurableFile::ReadResult DurableFile::Read(FileSystem& fs, const std::filesystem::path& file,
                                          size_t maxBytes) {
    ReadResult r;
    // Kept so that Describe can name the limit when the file is too large.
    r.maxBytes = maxBytes;
    std::error_code e = fs.ReadFile(file, r.text, maxBytes);
    if (!e) {
        r.status = ReadStatus::Ok;
    } else if (e == std::errc::no_such_file_or_directory) {
        r.status = ReadStatus::Missing;
    } else {
        r.status = ReadStatus::Error;
        r.error = e;
        r.text.clear();
    }
    return r;
}

namespace {
/// "<file>.<tag>-<YYYYMMDD-HHMMSS>", with a counter if that name is taken.
std::optional<std::filesystem::path> FreeAsideName(FileSystem& fs, const std::filesystem::path& file,
                                                   const char* tag, std::chrono::system_clock::time_point now,
                                                   std::error_code& error) {
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::filesystem::path base = file;
    base += std::string(".") + tag + "-" + stamp;
    std::filesystem::path target = base;
    // The stamp is local time to the second, so names can clash, also when clocks are set back.
    // The plain name is tried first, then `-2` up to `-1000`; if all of those exist the search
    // gives up with file_exists.
    for (int i = 2; fs.Exists(target); ++i) {
        if (i > 1000) {
            error = std::make_error_code(std::errc::file_exists);
            return std::nullopt;
        }
        // Starts again from the base, so a suffix replaces the previous one instead of piling up
        // as `-2-3`.
        target = base;
        // Two appends, not "-" + number: GCC 12 at -O3 reports a false -Wrestrict for that form.
        target += '-';
        target += std::to_string(i);
    }
    return target;
}
}  // namespace

std::optional<std::filesystem::path> DurableFile::CopyAside(FileSystem& fs, const std::filesystem::path& file,
                                                            std::string_view bytes,
                                                            std::chrono::system_clock::time_point now,
                                                            std::error_code& error) {
    std::optional<std::filesystem::path> target = FreeAsideName(fs, file, "repaired", now, error);
    if (!target) return std::nullopt;
    WriteResult r = Replace(fs, *target, bytes);
    // Success is judged by `replaced`, not by ok(). When just the folder sync failed, the path is
    // returned and `error` is set as well, so callers should test the returned optional.
    error = r.error;
    if (!r.replaced) return std::nullopt;
    return target;
}

std::optional<std::filesystem::path> DurableFile::MoveAside(FileSystem& fs, const std::filesystem::path& file,
                                                            std::chrono::system_clock::time_point now,
                                                            std::error_code& error) {
    std::optional<std::filesystem::path> target = FreeAsideName(fs, file, "corrupt", now, error);
    if (!target) return std::nullopt;
    error = fs.Rename(file, *target);
    if (error) return std::nullopt;
    // Makes the rename durable. Its result is not passed on: the file has its new name either way.
    fs.SyncDirectory(file.parent_path());
    return target;
}

}  // namespace zb
