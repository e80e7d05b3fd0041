/*
 * Loads web addresses from a small JSON document and decides which ones may be opened. Load reads
 * and parses the file, then passes each field through IsSafeUrl, so a link ends up either empty or
 * checked, and one bad field does not affect the others.
 */
#include "engine/channel/ChannelLinks.h"

#include <nlohmann/json.hpp>

#include "engine/prefs/DurableFile.h"
#include "engine/prefs/PosixFileSystem.h"

namespace zb {

bool ChannelLinks::IsSafeUrl(const std::string& url) {
    if (url.size() > 2048) return false;
    size_t rest;
    if (url.rfind("https://", 0) == 0)
        rest = 8;
    else if (url.rfind("http://", 0) == 0)
        rest = 7;
    else
        return false;
    if (url.size() <= rest) return false;
    // Going through unsigned char keeps bytes from 0x80 up, as in UTF-8 text, from turning
    // negative and being refused as control characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f || c == '"' || c == '\\' || c == '<' || c == '>') return false;
    return true;
}

ChannelLinks ChannelLinks::Load(const std::filesystem::path& path, std::vector<std::string>* errors) {
    ChannelLinks links;
    auto error = [&](const std::string& field, const std::string& what) {
        if (errors) errors->push_back(path.string() + ": field '" + field + "' " + what);
    };
    auto read = DurableFile::Read(PosixFileSystem::Instance(), path, 64 * 1024);
    if (read.status != DurableFile::ReadStatus::Ok) {
        error("(document)", read.status == DurableFile::ReadStatus::Missing
                                ? "is missing; no links"
                                : "cannot be read (" + read.error.message() + "); no links");
        return links;
    }
    // The false turns parse exceptions off: malformed text gives a discarded value, which is not
    // an object, so the next test catches both bad syntax and a wrong top-level type.
    auto doc = nlohmann::json::parse(read.text, nullptr, false);
    if (!doc.is_object()) {
        error("(document)", "is not a JSON object; no links");
        return links;
    }
    auto field = [&](const char* name, std::string& out) {
        auto it = doc.find(name);
        if (it == doc.end()) {
            error(name, "is missing; link disabled");
            return;
        }
        if (!it->is_string() || !IsSafeUrl(it->get<std::string>())) {
            error(name, "must be an http(s) address without spaces; link disabled");
            return;
        }
        out = it->get<std::string>();
    };
    field("privacyPolicyUrl", links.privacyPolicyUrl);
    field("termsOfUseUrl", links.termsOfUseUrl);
    field("moreGamesUrl", links.moreGamesUrl);
    return links;
}

}  // namespace zb
