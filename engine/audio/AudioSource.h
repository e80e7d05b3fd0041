#pragma once
#include <cstdint>

#include "engine/audio/FadeCurve.h"
#include "engine/scene/Component.h"

namespace zb {

struct AudioClip;
class AudioEngine;

/// Plays one clip through the AudioEngine in world().services(): play from the start, pause,
/// resume, stop, loop, volume and timed volume fades. Fades advance with scaled game time in
/// Update, so slow motion slows them; a new fade (or SetVolume) replaces a running one. Without a
/// bound AudioEngine the source keeps its state but stays silent.
class AudioSource : public Component {
public:
    const AudioClip* clip = nullptr;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    /// Starts the clip from its beginning (a playing source restarts; a paused one unpauses).
    void Play();
    /// Holds the position; isPlaying() reads false until UnPause().
    void Pause();
    /// Continues a paused source; does nothing otherwise.
    void UnPause();
    void Stop();

    void SetLoop(bool loop);
    bool loop() const { return _loop; }
    /// Sets the volume (0..1) at once and ends any fade.
    void SetVolume(float volume);
    float volume() const { return _volume; }
    /// Fades the volume from its current value to `target` over `seconds` of game time; 0 or less
    /// sets it at once.
    void FadeVolume(float target, float seconds, FadeCurve curve = FadeCurve::OutQuad);
    bool isFading() const { return _fading; }

    /// Playing and not paused (a one-shot reads false once it has run out).
    bool isPlaying() const;
    bool isPaused() const { return _state == State::Paused; }
    /// Seconds into the clip.
    float playbackTime() const;

private:
    enum class State { Stopped, Playing, Paused };
    void PushVolume();

    AudioEngine* _engine = nullptr;
    int _voice = -1;
    uint32_t _generation = 0;
    State _state = State::Stopped;
    bool _loop = false;
    float _volume = 1;
    bool _fading = false;
    float _fadeFrom = 0, _fadeTo = 0, _fadeTime = 0, _fadeElapsed = 0;
    FadeCurve _fadeCurve = FadeCurve::OutQuad;
};

}  // namespace zb
