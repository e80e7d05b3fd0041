#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClipBank.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/memory/BoundedHistory.h"

namespace zb {

class FrameLoop;
class World;
struct Time;

struct AudioSettings {
    bool useDevice = true;  ///< false: always the null backend (headless runs, tests)
    int sampleRate = 48000;
    int bufferFrames = 512;
    bool standardClips = true;  ///< synthesise the standard palette at start
};

/// The audio service bound in world().services(): the mixer, the sound device or the null
/// backend, and the clip bank. With the null backend the mixer is advanced by frame time (so
/// one-shots end on time) and nothing is heard. Every play is recorded (clip, volume, time) in a
/// bounded history that tests and traces read.
class AudioEngine {
public:
    struct PlayRecord {
        std::string clip;
        float volume = 0;
        bool loop = false;
        double time = 0;  ///< scaled game time of the play
    };
    static constexpr size_t kHistory = 512;

    explicit AudioEngine(AudioSettings settings = {});
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    /// Binds this engine in world.services() and, for the null backend, advances the mixer at the
    /// end of every frame by the frame's real time.
    void Install(World& world, FrameLoop& loop);

    bool hasDevice() const { return _device.isOpen(); }
    AudioMixer& mixer() { return _mixer; }
    AudioClipBank& clips() { return _clips; }
    const AudioClipBank& clips() const { return _clips; }

    /// Null backend: advances the mixer by `seconds` (no sound). Does nothing with a device.
    void Pump(float seconds);
    /// Null backend: mixes `frames` stereo frames into `out` (tests listen to the mix this way).
    void Render(float* out, int frames);

    void RecordPlay(const AudioClip& clip, float volume, bool loop);
    const BoundedHistory<PlayRecord>& playHistory() const { return _history; }
    void ClearHistory() { _history.clear(); }

private:
    AudioMixer _mixer;
    AudioDevice _device;
    AudioClipBank _clips;
    BoundedHistory<PlayRecord> _history{kHistory};
    const Time* _time = nullptr;
    double _pumpRemainder = 0;
};

}  // namespace zb
