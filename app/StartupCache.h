#pragma once
#include <filesystem>
#include <string>

namespace zb {

class AudioClipBank;
class SpriteAtlas;

/// What start-up makes by hand and keeps in the persistent data directory: the painted icon atlas
/// and the synthesised sounds. The files are named after a hash of what made them (the program's
/// build id and the game data's listing), so a changed program or data set makes them afresh and
/// a second start of the same build only reads them.
class StartupCache {
public:
    /// No data directory or no build id: every load misses and nothing is written.
    StartupCache(const std::filesystem::path& dataDir, const std::filesystem::path& assetsDir);

    bool LoadIcons(SpriteAtlas& atlas) const;
    void SaveIcons(const SpriteAtlas& atlas) const;
    bool LoadSounds(AudioClipBank& clips) const;
    void SaveSounds(const AudioClipBank& clips) const;

    /// The file of one kind ("icons", "sounds"); empty when caching is off.
    std::filesystem::path File(const std::string& kind) const;

private:
    /// Removes the files of older keys of one kind, then writes through `save`.
    template <class SaveFn>
    void Replace(const std::string& kind, SaveFn save) const;

    std::filesystem::path _dir;
    std::string _key;  // hex; empty: off
};

}  // namespace zb
