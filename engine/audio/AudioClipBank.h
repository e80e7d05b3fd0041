#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace zb {

/// Owns every clip of a run by name. Clips never move or change once added, so sources and the
/// mixer can point at them for the bank's lifetime.
class AudioClipBank {
public:
    /// Adds `clip` under its name; a name already taken keeps the first clip (logged).
    const AudioClip& Add(AudioClip clip);
    /// The clip, or nullptr (logged once per name).
    const AudioClip* Find(const std::string& name) const;
    bool Has(const std::string& name) const { return _clips.count(name) > 0; }
    std::vector<std::string> Names() const;

    /// Synthesises the standard palette: blips and clicks, chimes and fanfares, thumps and
    /// cracks, whooshes, shots, explosions, pick-ups and a music loop (see the names in the .cpp).
    void AddStandardClips(int sampleRate = 44100);

    /// Writes every clip to a start-up cache file (false: the disk refused).
    bool SaveCache(const std::filesystem::path& file) const;
    /// Adds the clips of a file SaveCache wrote; false (nothing added) when it is missing or torn.
    bool LoadCache(const std::filesystem::path& file);

private:
    std::map<std::string, std::unique_ptr<AudioClip>> _clips;
    mutable std::map<std::string, bool> _reported;
};

}  // namespace zb
