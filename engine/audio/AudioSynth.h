#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"

namespace zb {

/// Makes sound clips from code at start (no sound files needed). Every generator is deterministic:
/// the same arguments give the same samples.
class AudioSynth {
public:
    enum class Wave { Sine, Square, Triangle, Saw };

    /// A short tone sliding from `freq` to `endFreq` with a fast attack and exponential decay.
    static AudioClip Blip(const char* name, float freq, float endFreq, float seconds,
                          Wave wave = Wave::Square, float gain = 0.5f, int rate = 44100);
    /// Bell-like notes (one after another by `spacing` seconds), each ringing out.
    static AudioClip Chime(const char* name, const std::vector<float>& freqs, float spacing, float ring,
                           float gain = 0.45f, int rate = 44100);
    /// A low body hit: a sine dropping in pitch plus a short noise click.
    static AudioClip Thump(const char* name, float startFreq, float endFreq, float seconds, float gain = 0.8f,
                           int rate = 44100);
    /// Filtered noise that swells and fades (swings, zipline, shots when short).
    static AudioClip Whoosh(const char* name, float seconds, float brightness, float gain = 0.5f,
                            int rate = 44100);
    /// A noise burst with a rumbling low end that decays.
    static AudioClip Explosion(const char* name, float seconds, float gain = 0.9f, int rate = 44100);
    /// Two quick rising notes: the classic pick-up sound.
    static AudioClip Pickup(const char* name, float freq, float gain = 0.4f, int rate = 44100);
    /// A gentle seamless music loop: bass, chords and a plucked arpeggio over `bars` bars of 4/4.
    static AudioClip MusicLoop(const char* name, float bpm = 112, int bars = 4, float gain = 0.35f,
                               int rate = 44100);
};

}  // namespace zb
