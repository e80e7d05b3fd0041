/*
 * Translates a component's play state into commands for one mixer voice. Awake claims the voice
 * and OnDestroy gives it back; in between, the methods change local state first and then send a
 * command if there is an engine and a voice. A running fade sends a fresh volume on each Update.
 * The mixer alone knows whether a one-shot has ended, so isPlaying asks it about the current
 * generation.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace zb {

void AudioSource::Awake() {
    _engine = world().services().TryResolve<AudioEngine>();
    if (!_engine) return;
    _voice = _engine->mixer().AllocateVoice();
    if (_voice < 0) Log::Warning("audio: every voice is taken; \"" + gameObject().name + "\" stays silent");
}

void AudioSource::OnDestroy() {
    if (_engine && _voice >= 0) _engine->mixer().FreeVoice(_voice);
    _voice = -1;
}

void AudioSource::Update() {
    if (!_fading) return;
    _fadeElapsed += time().deltaTime;
    float t = _fadeTime > 0 ? _fadeElapsed / _fadeTime : 1.0f;
    _volume = _fadeFrom + (_fadeTo - _fadeFrom) * EvaluateFade(_fadeCurve, t);
    // The last step usually overshoots: 0.52 s into a 0.5 s fade gives t = 1.04, so the volume is
    // set to the exact target.
    if (t >= 1) {
        _volume = _fadeTo;
        _fading = false;
    }
    PushVolume();
}

void AudioSource::PushVolume() {
    if (_engine && _voice >= 0) _engine->mixer().SetVolume(_voice, _volume);
}

void AudioSource::Play() {
    _state = State::Playing;
    // A new number for each play keeps the end of an earlier one from making this one read as
    // finished.
    ++_generation;
    if (!_engine || _voice < 0) return;
    _engine->mixer().Play(_voice, clip, _loop, _volume, _generation);
    if (clip) _engine->RecordPlay(*clip, _volume, _loop);
}

void AudioSource::Pause() {
    if (_state != State::Playing) return;
    _state = State::Paused;
    if (_engine && _voice >= 0) _engine->mixer().Pause(_voice);
}

void AudioSource::UnPause() {
    if (_state != State::Paused) return;
    _state = State::Playing;
    if (_engine && _voice >= 0) _engine->mixer().Resume(_voice);
}

void AudioSource::Stop() {
    _state = State::Stopped;
    if (_engine && _voice >= 0) _engine->mixer().Stop(_voice);
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    if (_engine && _voice >= 0) _engine->mixer().SetLoop(_voice, loop);
}

void AudioSource::SetVolume(float volume) {
    // A fade left running would overwrite the new volume on the next Update.
    _fading = false;
    _volume = std::clamp(volume, 0.0f, 1.0f);
    PushVolume();
}

void AudioSource::FadeVolume(float target, float seconds, FadeCurve curve) {
    target = std::clamp(target, 0.0f, 1.0f);
    if (seconds <= 0) {
        SetVolume(target);
        return;
    }
    _fading = true;
    _fadeFrom = _volume;
    _fadeTo = target;
    _fadeTime = seconds;
    _fadeElapsed = 0;
    _fadeCurve = curve;
}

bool AudioSource::isPlaying() const {
    if (_state != State::Playing) return false;
    if (!clip) return false;
    // With no voice nothing can report an end, so even a one-shot reads as playing until it is
    // paused or stopped.
    if (!_engine || _voice < 0) return true;
    return _loop || !_engine->mixer().Finished(_voice, _generation);
}

float AudioSource::playbackTime() const {
    if (!_engine || _voice < 0 || !clip || clip->sampleRate <= 0) return 0;
    return static_cast<float>(_engine->mixer().PositionSamples(_voice)) /
           static_cast<float>(clip->sampleRate);
}

}  // namespace zb
