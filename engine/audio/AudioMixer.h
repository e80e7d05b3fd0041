#pragma once
#include <array>
#include <atomic>
#include <cstdint>

#include "engine/audio/SpscQueue.h"

namespace zb {

struct AudioClip;

/// Mixes playing voices into an output buffer. The main thread changes voices only through
/// commands on a lock-free queue; the audio thread applies them at the start of each Mix and is
/// the only one touching voice state. Back to the main thread go two atomics per voice: the
/// play generation that ran off its end, and the play position. Volume changes ramp over one
/// buffer so they never click. Clips must outlive the mixer (the clip bank owns them).
class AudioMixer {
public:
    static constexpr int kMaxVoices = 64;

    explicit AudioMixer(int outputRate = 48000) : _outputRate(outputRate) {}

    // --- main thread ---
    /// A free voice, or −1 when all are taken.
    int AllocateVoice();
    void FreeVoice(int voice);
    /// Starts `clip` from its beginning; `generation` tags this play for Finished().
    void Play(int voice, const AudioClip* clip, bool loop, float volume, uint32_t generation);
    void Pause(int voice);
    void Resume(int voice);
    void Stop(int voice);
    void SetVolume(int voice, float volume);
    void SetLoop(int voice, bool loop);
    void SetMasterVolume(float volume);
    /// True once the play tagged `generation` reached the end of a non-looping clip.
    bool Finished(int voice, uint32_t generation) const;
    /// Play position of a voice in clip samples (updated after each Mix).
    uint32_t PositionSamples(int voice) const;
    /// Commands dropped because the queue was full (the audio thread stalled).
    uint32_t droppedCommands() const { return _dropped.load(); }

    // --- audio thread (or the null backend on the main thread) ---
    /// Adds `frames` frames of interleaved `channels`-channel audio into `out` (cleared first). A
    /// null `out` only advances the voices (the null backend keeps time without making sound).
    void Mix(float* out, int frames, int channels);
    /// Set before the device starts pulling.
    void SetOutputRate(int rate) { _outputRate = rate; }
    int outputRate() const { return _outputRate; }

private:
    struct Command {
        enum Type : uint8_t { Play, Pause, Resume, Stop, Volume, Loop, Master } type = Play;
        int voice = 0;
        const AudioClip* clip = nullptr;
        float value = 0;
        bool loop = false;
        uint32_t generation = 0;
    };
    struct Voice {
        const AudioClip* clip = nullptr;
        double position = 0;
        bool loop = false;
        bool playing = false;
        bool paused = false;
        float volume = 0, target = 0;
        uint32_t generation = 0;
    };
    void Send(const Command& c);
    void Apply(const Command& c);

    int _outputRate;
    SpscQueue<Command, 1024> _queue;
    std::array<Voice, kMaxVoices> _voices{};
    float _master = 1, _masterTarget = 1;
    std::array<std::atomic<uint32_t>, kMaxVoices> _finished{};
    std::array<std::atomic<uint32_t>, kMaxVoices> _position{};
    std::array<bool, kMaxVoices> _allocated{};  // main thread only
    std::atomic<uint32_t> _dropped{0};
};

}  // namespace zb
