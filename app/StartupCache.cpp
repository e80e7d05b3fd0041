/*
 * Names cache files by a key that hashes the program's build id together with a listing of the
 * assets, and passes loading and saving on to the atlas and the clip bank. The constructor fixes
 * the key once; File turns it into a path, the loads try that path, and the saves go through
 * Replace, which clears the kind's files first. An empty key switches all of it off.
 */
#include "app/StartupCache.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <vector>

#include "engine/assets/CacheBlob.h"
#include "engine/audio/AudioClipBank.h"
#include "engine/log/Log.h"
#include "engine/platform/BuildId.h"
#include "engine/ui/SpriteAtlas.h"

namespace zb {
namespace {

// Names, sizes and times of the game data's files, in a fixed order.
uint64_t HashListing(const std::filesystem::path& root, uint64_t h) {
    // The error codes keep a missing or unreadable directory from throwing; with no entries the
    // incoming hash comes back unchanged.
    std::error_code ec;
    std::vector<std::string> entries;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const auto size = it->file_size(ec);
        const auto time = it->last_write_time(ec).time_since_epoch().count();
        entries.push_back(std::filesystem::relative(it->path(), root, ec).string() + "|" +
                          std::to_string(size) + "|" + std::to_string(time));
    }
    // Directory order is unspecified, so without the sort equal data could give different keys.
    std::sort(entries.begin(), entries.end());
    for (const std::string& e : entries) h = Fnv1a64(e + "\n", h);
    return h;
}

}  // namespace

StartupCache::StartupCache(const std::filesystem::path& dataDir, const std::filesystem::path& assetsDir) {
    const std::string build = ExecutableBuildId();
    if (dataDir.empty() || build.empty()) return;
    _dir = dataDir / "cache";
    // 16 hex digits and the closing zero.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016" PRIx64, HashListing(assetsDir, Fnv1a64(build)));
    _key = hex;
}

std::filesystem::path StartupCache::File(const std::string& kind) const {
    return _key.empty() ? std::filesystem::path() : _dir / (kind + "-" + _key + ".bin");
}

template <class SaveFn>
void StartupCache::Replace(const std::string& kind, SaveFn save) const {
    if (_key.empty()) return;
    std::error_code ec;
    const std::string prefix = kind + "-";
    for (auto it = std::filesystem::directory_iterator(_dir, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Matches on the kind alone, so a file of the current key is removed too before it is
        // written anew.
        if (name.rfind(prefix, 0) == 0) std::filesystem::remove(it->path(), ec);
    }
    if (!save(File(kind))) Log::Warning("start-up cache: cannot write " + File(kind).string());
}

bool StartupCache::LoadIcons(SpriteAtlas& atlas) const {
    return !_key.empty() && atlas.LoadCache(File("icons"));
}

void StartupCache::SaveIcons(const SpriteAtlas& atlas) const {
    Replace("icons", [&](const std::filesystem::path& f) { return atlas.SaveCache(f); });
}

bool StartupCache::LoadSounds(AudioClipBank& clips) const {
    return !_key.empty() && clips.LoadCache(File("sounds"));
}

void StartupCache::SaveSounds(const AudioClipBank& clips) const {
    Replace("sounds", [&](const std::filesystem::path& f) { return clips.SaveCache(f); });
}

}  // namespace zb
