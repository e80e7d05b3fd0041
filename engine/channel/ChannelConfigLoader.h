#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/channel/ChannelConfig.h"

namespace zb {

/// Reads channel.json. Everything in it comes from outside the game, so every field is checked;
/// a bad field falls back to its default and keeps the others, each problem named by file and
/// field in `errors`.
class ChannelConfigLoader {
public:
    ChannelConfig config;
    std::vector<std::string> errors;
    bool fileMissing = false;
    bool defaultsWritten = false;

    // Limits on what a file may hold.
    static constexpr size_t kMaxFileBytes = 256 * 1024;
    static constexpr size_t kMaxNameLength = 64;
    static constexpr size_t kMaxValueLength = 4096;
    static constexpr size_t kMaxEntries = 512;
    static constexpr double kMaxVideoSeconds = 60.0;
    static constexpr int kMaxLevel = 1000000;

    /// Reads `path`. A missing file yields the defaults and writes `defaultsText` there (the
    /// shipped template; the built-in defaults when it is empty or itself bad). A file that does
    /// not parse yields the defaults and is left untouched for the player to fix.
    static ChannelConfigLoader FromFile(const std::filesystem::path& path,
                                        const std::string& defaultsText = {});
    /// Parses a document; `fileName` names the source in error messages.
    static ChannelConfigLoader FromText(const std::string& text, const std::string& fileName);
};

}  // namespace zb
