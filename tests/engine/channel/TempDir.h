/*
 * Gives a test its own place on disk, with short helpers to name, write and read files in it, so
 * tests that run side by side do not share paths.
 */
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace zb::test {

/// A fresh folder under the system temp dir, removed with everything in it.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        // mkdtemp replaces the X's in place, so it needs a writable string and not a literal.
        std::string pattern = (std::filesystem::temp_directory_path() / "zb-channel-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempDir() {
        // With an error code, remove_all reports failure without throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path operator/(const std::string& name) const { return path / name; }

    void Write(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the text has reached the
        // file when Write returns.
        std::ofstream(path / name, std::ios::binary) << text;
    }
    std::string Read(const std::string& name) const {
        // A file that cannot be opened reads as an empty string.
        std::ifstream in(path / name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

}  // namespace zb::test
