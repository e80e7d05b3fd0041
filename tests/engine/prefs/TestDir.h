/*
 * Helpers for tests that touch the disk or the log: a temporary folder, whole-file reads and
 * writes, and a recorder for log lines. The folder and the recorder work by scope, so each must be
 * declared before the code that depends on it.
 */
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace zb::test {

/// A fresh folder under the system temp dir, removed afterwards.
struct TestDir {
    std::filesystem::path path;
    TestDir() {
        // mkdtemp overwrites the X characters in place with a unique ending, so it needs a
        // writable buffer and not a constant.
        std::string tmpl = (std::filesystem::temp_directory_path() / "zb-prefs-XXXXXX").string();
        path = mkdtemp(tmpl.data());
    }
    ~TestDir() { std::filesystem::remove_all(path); }
    std::filesystem::path operator/(const std::string& name) const { return path / name; }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& e : std::filesystem::directory_iterator(path)) out.push_back(e.path().filename().string());
        // Directory iteration has no fixed order; sorting lets tests index the result.
        std::sort(out.begin(), out.end());
        return out;
    }
};

inline std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteText(const std::filesystem::path& p, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text can be read back as
    // soon as this returns.
    std::ofstream(p, std::ios::binary) << text;
}

/// Captures log lines for the test's lifetime.
struct LogCapture {
    std::vector<std::pair<LogLevel, std::string>> lines;
    LogCapture() {
        // The sink holds this object's address, so the destructor has to remove it. It leaves an
        // empty sink, not the earlier one, so an inner capture would also end an outer one.
        Log::SetSink([this](LogLevel l, std::string_view m) { lines.emplace_back(l, std::string(m)); });
    }
    ~LogCapture() { Log::SetSink({}); }
    bool Contains(const std::string& part, LogLevel atLeast = LogLevel::Debug) const {
        for (auto& [l, m] : lines)
            if (l >= atLeast && m.find(part) != std::string::npos) return true;
        return false;
    }
    size_t Count(LogLevel level) const {
        size_t n = 0;
        for (auto& [l, m] : lines) n += l == level;
        return n;
    }
};

}  // namespace zb::test
