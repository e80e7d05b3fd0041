/*
 * Holds sounds by name, filled either by synthesis or from a cache file. Add is the one way in for
 * both, so the first clip under a name stays whichever source comes later. Each clip has its own
 * heap allocation, which keeps the references from Add and the pointers from Find valid as the map
 * grows. SaveCache and LoadCache must agree on the order and types of the values they write and
 * read.
 */
#include "engine/audio/AudioClipBank.h"

#include "engine/assets/CacheBlob.h"

#include "engine/audio/AudioSynth.h"
#include "engine/log/Log.h"

namespace zb {

const AudioClip& AudioClipBank::Add(AudioClip clip) {
    auto it = _clips.find(clip.name);
    if (it != _clips.end()) {
        Log::Warning("audio: a clip named \"" + clip.name + "\" exists already; keeping the first");
        return *it->second;
    }
    // Copied because the clip, with its name, is moved from two lines below.
    std::string name = clip.name;
    auto& slot = _clips[name];
    slot = std::make_unique<AudioClip>(std::move(clip));
    return *slot;
}

const AudioClip* AudioClipBank::Find(const std::string& name) const {
    auto it = _clips.find(name);
    if (it != _clips.end()) return it->second.get();
    // Indexing inserts false for a name not asked for before, so the first miss logs and later
    // ones stay quiet.
    if (!_reported[name]) {
        _reported[name] = true;
        Log::Warning("audio: no clip named \"" + name + "\"");
    }
    return nullptr;
}

std::vector<std::string> AudioClipBank::Names() const {
    std::vector<std::string> out;
    for (auto& [n, c] : _clips) out.push_back(n);
    return out;
}

// Each clip is synthesised before Add looks at its name. Calling this on a bank that LoadCache has
// filled repeats the work, keeps the loaded clips and logs a warning for each clash.
void AudioClipBank::AddStandardClips(int r) {
    using W = AudioSynth::Wave;
    Add(AudioSynth::Blip("click", 1400, 900, 0.05f, W::Square, 0.35f, r));
    Add(AudioSynth::Blip("blip_high", 880, 1320, 0.09f, W::Square, 0.4f, r));
    Add(AudioSynth::Blip("blip_low", 330, 220, 0.12f, W::Square, 0.4f, r));
    Add(AudioSynth::Blip("buzz", 140, 110, 0.28f, W::Saw, 0.45f, r));
    Add(AudioSynth::Blip("pop", 600, 1500, 0.06f, W::Sine, 0.5f, r));
    Add(AudioSynth::Chime("chime_up", {784, 988, 1175}, 0.07f, 0.5f, 0.45f, r));
    Add(AudioSynth::Chime("chime_down", {660, 523, 392}, 0.1f, 0.5f, 0.45f, r));
    Add(AudioSynth::Chime("fanfare", {523, 659, 784, 1047}, 0.12f, 0.9f, 0.5f, r));
    Add(AudioSynth::Chime("sad_fall", {392, 370, 349, 262}, 0.22f, 0.8f, 0.45f, r));
    Add(AudioSynth::Chime("cash", {1319, 1568, 2093}, 0.05f, 0.35f, 0.4f, r));
    Add(AudioSynth::Thump("thump", 180, 50, 0.22f, 0.8f, r));
    Add(AudioSynth::Thump("thump_heavy", 140, 35, 0.4f, 0.9f, r));
    Add(AudioSynth::Thump("crack", 420, 90, 0.16f, 0.8f, r));
    Add(AudioSynth::Whoosh("whoosh", 0.3f, 0.8f, 0.5f, r));
    Add(AudioSynth::Whoosh("whoosh_long", 1.6f, 0.5f, 0.45f, r));
    Add(AudioSynth::Whoosh("shot", 0.12f, 2.5f, 0.6f, r));
    Add(AudioSynth::Whoosh("shot_soft", 0.18f, 1.6f, 0.55f, r));
    Add(AudioSynth::Blip("laser", 1800, 300, 0.18f, W::Saw, 0.4f, r));
    Add(AudioSynth::Explosion("explosion", 0.9f, 0.9f, r));
    Add(AudioSynth::Explosion("smash", 0.35f, 0.8f, r));
    Add(AudioSynth::Pickup("coin", 988, 0.4f, r));
    Add(AudioSynth::Pickup("gem", 1319, 0.4f, r));
    Add(AudioSynth::Pickup("key", 659, 0.4f, r));
    Add(AudioSynth::MusicLoop("music", 112, 4, 0.35f, r));
}

namespace {
// Stored at the head of the file and mixed into its checksum. Changing it makes existing cache
// files read as a miss, which is needed when the layout below changes.
constexpr std::string_view kCacheTag = "zb-audio-clips-1";
constexpr size_t kMaxCachedClips = 1024;
constexpr size_t kMaxCachedSamples = 64u << 20;  // 4 minutes of 44.1 kHz mono, in all
}  // namespace

bool AudioClipBank::SaveCache(const std::filesystem::path& file) const {
    CacheBlob blob;
    blob.Put(static_cast<uint64_t>(_clips.size()));
    for (const auto& [name, clip] : _clips) {
        blob.PutString(name);
        blob.Put(clip->sampleRate);
        blob.PutVector(clip->samples);
    }
    return blob.Save(file, kCacheTag);
}

bool AudioClipBank::LoadCache(const std::filesystem::path& file) {
    CacheBlob blob;
    // The size limit is checked against the length stored in the file before the payload is
    // allocated.
    if (!blob.Load(file, kCacheTag, kMaxCachedSamples * sizeof(float) + kMaxCachedClips * 4096)) return false;
    uint64_t count = 0;
    if (!blob.Get(count) || count > kMaxCachedClips) return false;
    // Read into a local list first, so a failure halfway through leaves the bank as it was.
    std::vector<AudioClip> clips(count);
    for (AudioClip& c : clips)
        if (!blob.GetString(c.name) || !blob.Get(c.sampleRate) || c.sampleRate <= 0 ||
            !blob.GetVector(c.samples, kMaxCachedSamples))
            return false;
    // Bytes left over mean the content does not match this layout, so the whole file is rejected.
    if (!blob.atEnd()) return false;
    for (AudioClip& c : clips) Add(std::move(c));
    return true;
}

}  // namespace zb
