/*
 * Drives the mixer from either a sound device or the frame clock. With a device open, its thread
 * pulls the mix, and Pump and Render return at once; otherwise the end-of-frame hook set by
 * Install calls Pump to move the voices on silently. RecordPlay logs plays in either case.
 */
#include "engine/audio/AudioEngine.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/time/FrameLoop.h"

namespace zb {

AudioEngine::AudioEngine(AudioSettings settings) : _mixer(settings.sampleRate), _device(_mixer) {
    // Room for a clip name in every record up front: recording a play then allocates nothing.
    _history.ForEachSlot([](PlayRecord& r) { r.clip.reserve(47); });
    if (settings.standardClips) _clips.AddStandardClips();
    if (settings.useDevice) {
        AudioDevice::Settings ds;
        ds.sampleRate = settings.sampleRate;
        ds.bufferFrames = settings.bufferFrames;
        if (!_device.Open(ds)) Log::Info("audio: " + _device.error() + "; sounds are recorded, not played");
    }
}

AudioEngine::~AudioEngine() {
    // The clip bank is declared after the device and so destroyed before it; closing first keeps
    // the audio thread off freed samples.
    _device.Close();
}

void AudioEngine::Install(World& world, FrameLoop& loop) {
    world.services().Bind<AudioEngine>(*this);
    _time = &world.time();
    loop.AddHook(FrameLoop::Phase::EndOfFrame, [this] {
        if (_time) Pump(_time->unscaledDeltaTime);
    });
}

void AudioEngine::Pump(float seconds) {
    if (_device.isOpen() || seconds <= 0) return;
    // Carries the fraction of a frame over: 1/144 s at 48000 Hz is about 333.33 frames, so 333 are
    // mixed and the leftover makes roughly every third call mix 334.
    double frames = seconds * static_cast<double>(_mixer.outputRate()) + _pumpRemainder;
    int whole = static_cast<int>(std::floor(frames));
    _pumpRemainder = frames - whole;
    _mixer.Mix(nullptr, whole, 2);
}

void AudioEngine::Render(float* out, int frames) {
    if (_device.isOpen()) return;
    _mixer.Mix(out, frames, 2);
}

void AudioEngine::RecordPlay(const AudioClip& clip, float volume, bool loop) {
    if (PlayRecord* r = _history.Push()) {
        r->clip.assign(clip.name);
        r->volume = volume;
        r->loop = loop;
        r->time = _time ? _time->time : 0.0;
    }
}

}  // namespace zb
