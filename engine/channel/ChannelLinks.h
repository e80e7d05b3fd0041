#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace zb {

/// The web pages the channel and the settings panel open: privacy policy, terms of use (the
/// user agreement) and more games. Kept as data (data/channel/links.json).
struct ChannelLinks {
    std::string privacyPolicyUrl;
    std::string termsOfUseUrl;
    std::string moreGamesUrl;

    /// Only plain http(s) addresses of sane length, with no spaces or control characters, are
    /// ever opened.
    static bool IsSafeUrl(const std::string& url);

    /// Reads `path`; a missing or bad field leaves that link empty (never opened) and adds an
    /// error naming the file and field.
    static ChannelLinks Load(const std::filesystem::path& path, std::vector<std::string>* errors = nullptr);
};

}  // namespace zb
