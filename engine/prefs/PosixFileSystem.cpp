/*
 * Maps file operations onto POSIX calls and reports failures as std::error_code. PosixWritableFile
 * owns the descriptor Create opened and gives it up in Close or, failing that, in its destructor.
 * ReadFile and SyncDirectory open and close a descriptor of their own within one call.
 */
#include "engine/prefs/PosixFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace zb {
namespace {

// Must run before any other call that may change errno, which is why ReadFile stores the result
// before closing. The generic category lets callers compare with std::errc, as DurableFile::Read
// does for a missing file.
std::error_code LastError() {
    return {errno, std::generic_category()};
}

class PosixWritableFile final : public WritableFile {
public:
    explicit PosixWritableFile(int fd) : _fd(fd) {}
    ~PosixWritableFile() override {
        if (_fd >= 0) ::close(_fd);
    }

    size_t Write(const char* data, size_t size, std::error_code& error) override {
        for (;;) {
            // A short write is returned as it is, and the caller has to offer the rest. An
            // interrupted call wrote nothing, so it can simply be repeated.
            ssize_t n = ::write(_fd, data, size);
            if (n >= 0) return static_cast<size_t>(n);
            if (errno == EINTR) continue;
            error = LastError();
            return 0;
        }
    }

    std::error_code Sync() override { return ::fsync(_fd) == 0 ? std::error_code{} : LastError(); }

    std::error_code Close() override {
        int fd = _fd;
        // Cleared before the close, so the destructor cannot close the same number again after
        // another open has reused it.
        _fd = -1;
        // After a failed close the descriptor is gone anyway; never retry it.
        return ::close(fd) == 0 ? std::error_code{} : LastError();
    }

private:
    int _fd;
};

}  // namespace

PosixFileSystem& PosixFileSystem::Instance() {
    static PosixFileSystem fs;
    return fs;
}

std::error_code PosixFileSystem::ReadFile(const std::filesystem::path& path, std::string& out,
                                          size_t maxBytes) {
    out.clear();
    // Non-blocking, so a FIFO in a file's place is refused instead of waiting for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return LastError();
    struct stat st {};
    // Asks about the open descriptor, not the path, so the checks and the read concern the same
    // file even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        auto e = LastError();
        ::close(fd);
        return e;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::make_error_code(std::errc::is_a_directory);
    }
    // Checked before memory is reserved. A file of exactly `maxBytes` is accepted.
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        return std::make_error_code(std::errc::file_too_large);
    }
    out.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    while (done < out.size()) {
        ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            auto e = LastError();
            ::close(fd);
            out.clear();
            return e;
        }
        if (n == 0) break;  // shrank while reading
        done += static_cast<size_t>(n);
    }
    // Cuts off the zero-filled tail if the file ended early.
    out.resize(done);
    ::close(fd);
    return {};
}

std::unique_ptr<WritableFile> PosixFileSystem::Create(const std::filesystem::path& path,
                                                      std::error_code& error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = LastError();
        return nullptr;
    }
    return std::make_unique<PosixWritableFile>(fd);
}

std::error_code PosixFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 ? std::error_code{} : LastError();
}

std::error_code PosixFileSystem::SyncDirectory(const std::filesystem::path& dir) {
    // A bare file name has an empty parent path, which stands for the current folder.
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return LastError();
    std::error_code e = ::fsync(fd) == 0 ? std::error_code{} : LastError();
    ::close(fd);
    return e;
}

std::error_code PosixFileSystem::Remove(const std::filesystem::path& path) {
    return ::unlink(path.c_str()) == 0 ? std::error_code{} : LastError();
}

// lstat does not follow links, so a dangling symbolic link also counts as existing.
bool PosixFileSystem::Exists(const std::filesystem::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace zb
