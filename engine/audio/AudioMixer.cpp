/*
 * Turns queued voice commands into mixed samples. The control methods check the voice number and
 * push a command; Mix drains the queue, then resamples each playing voice to the output rate,
 * ramps its volume and adds it to the buffer. Ends and positions travel back through the _finished
 * and _position atomics, so the controlling thread doesn't read voice state. Commands take effect
 * in the order they were queued.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"

namespace zb {

int AudioMixer::AllocateVoice() {
    for (int i = 0; i < kMaxVoices; ++i)
        if (!_allocated[static_cast<size_t>(i)]) {
            _allocated[static_cast<size_t>(i)] = true;
            return i;
        }
    return -1;
}

void AudioMixer::FreeVoice(int voice) {
    if (voice < 0 || voice >= kMaxVoices) return;
    // Queued ahead of any Play from the slot's next owner, so the old sound ends without cutting
    // off the new one.
    Stop(voice);
    _allocated[static_cast<size_t>(voice)] = false;
}

void AudioMixer::Send(const Command& c) {
    // A full queue loses the command and counts it; the caller neither waits nor is told.
    if (!_queue.Push(c)) _dropped.fetch_add(1);
}

void AudioMixer::Play(int voice, const AudioClip* clip, bool loop, float volume, uint32_t generation) {
    if (voice < 0 || voice >= kMaxVoices) return;
    Command c;
    c.type = Command::Play;
    c.voice = voice;
    c.clip = clip;
    c.value = volume;
    c.loop = loop;
    c.generation = generation;
    Send(c);
}

void AudioMixer::Pause(int voice) {
    if (voice >= 0 && voice < kMaxVoices) Send({Command::Pause, voice, nullptr, 0, false, 0});
}
void AudioMixer::Resume(int voice) {
    if (voice >= 0 && voice < kMaxVoices) Send({Command::Resume, voice, nullptr, 0, false, 0});
}
void AudioMixer::Stop(int voice) {
    if (voice >= 0 && voice < kMaxVoices) Send({Command::Stop, voice, nullptr, 0, false, 0});
}
void AudioMixer::SetVolume(int voice, float volume) {
    if (voice >= 0 && voice < kMaxVoices) Send({Command::Volume, voice, nullptr, volume, false, 0});
}
void AudioMixer::SetLoop(int voice, bool loop) {
    if (voice >= 0 && voice < kMaxVoices) Send({Command::Loop, voice, nullptr, 0, loop, 0});
}
void AudioMixer::SetMasterVolume(float volume) {
    Send({Command::Master, 0, nullptr, volume, false, 0});
}

bool AudioMixer::Finished(int voice, uint32_t generation) const {
    if (voice < 0 || voice >= kMaxVoices) return true;
    // Equality ties the answer to one play: after a restart as generation 8, a stored 7 no longer
    // matches. Stopping a voice stores nothing, so a play stopped before its end doesn't count as
    // finished.
    return _finished[static_cast<size_t>(voice)].load(std::memory_order_acquire) == generation;
}

uint32_t AudioMixer::PositionSamples(int voice) const {
    if (voice < 0 || voice >= kMaxVoices) return 0;
    return _position[static_cast<size_t>(voice)].load(std::memory_order_relaxed);
}

void AudioMixer::Apply(const Command& c) {
    if (c.type == Command::Master) {
        _masterTarget = std::max(0.0f, c.value);
        return;
    }
    Voice& v = _voices[static_cast<size_t>(c.voice)];
    switch (c.type) {
        case Command::Play:
            v.clip = c.clip;
            v.position = 0;
            v.loop = c.loop;
            v.playing = c.clip != nullptr && !c.clip->samples.empty();
            v.paused = false;
            // Setting both values starts the clip at its own volume, with no ramp from the
            // previous play's.
            v.volume = v.target = std::max(0.0f, c.value);
            v.generation = c.generation;
            // A null or empty clip can't run off its end in Mix, so it is reported finished here.
            if (!v.playing)
                _finished[static_cast<size_t>(c.voice)].store(c.generation, std::memory_order_release);
            break;
        case Command::Pause:
            v.paused = true;
            break;
        case Command::Resume:
            v.paused = false;
            break;
        case Command::Stop:
            v.playing = false;
            v.paused = false;
            v.position = 0;
            break;
        case Command::Volume:
            v.target = std::max(0.0f, c.value);
            break;
        case Command::Loop:
            v.loop = c.loop;
            break;
        case Command::Master:
            break;
    }
}

void AudioMixer::Mix(float* out, int frames, int channels) {
    Command c;
    while (_queue.Pop(c)) Apply(c);
    if (out) std::memset(out, 0, sizeof(float) * static_cast<size_t>(frames) * static_cast<size_t>(channels));
    if (frames <= 0) return;
    // The division relies on the return above for zero frames. Going from 1 to 0 over 512 frames
    // steps by -1/512, so the last frame still gets 1/512 and the target itself is set after the
    // voice loop.
    float masterStart = _master, masterStep = (_masterTarget - _master) / static_cast<float>(frames);
    for (size_t vi = 0; vi < _voices.size(); ++vi) {
        Voice& v = _voices[vi];
        if (!v.playing || !v.clip) continue;
        if (v.paused) {
            v.volume = v.target;
            continue;
        }
        const std::vector<float>& s = v.clip->samples;
        const double n = static_cast<double>(s.size());
        // Clip samples per output frame: a 44100 Hz clip on a 48000 Hz output advances 0.91875
        // each frame.
        const double step = static_cast<double>(v.clip->sampleRate) / static_cast<double>(_outputRate);
        if (!out) {
            v.position += step * frames;
            if (v.position >= n) {
                if (v.loop) {
                    // One call can pass several loop lengths: position 250 in a 100-sample clip
                    // lands on 50.
                    v.position = std::fmod(v.position, n);
                } else {
                    v.playing = false;
                    _finished[vi].store(v.generation, std::memory_order_release);
                }
            }
            v.volume = v.target;
            _position[vi].store(static_cast<uint32_t>(v.position), std::memory_order_relaxed);
            continue;
        }
        float vol = v.volume, volStep = (v.target - v.volume) / static_cast<float>(frames);
        for (int f = 0; f < frames; ++f) {
            size_t i = static_cast<size_t>(v.position);
            float frac = static_cast<float>(v.position - static_cast<double>(i));
            float s0 = s[i];
            // The last sample blends towards the first when looping and towards silence otherwise,
            // so nothing past the end is read.
            float s1 = i + 1 < s.size() ? s[i + 1] : (v.loop ? s[0] : 0.0f);
            float sample = (s0 + (s1 - s0) * frac) * vol * (masterStart + masterStep * static_cast<float>(f));
            for (int ch = 0; ch < channels; ++ch) out[f * channels + ch] += sample;
            vol += volStep;
            v.position += step;
            if (v.position >= n) {
                if (v.loop) {
                    // Keeps the overshoot: 1000.4 in a 1000-sample loop goes on from 0.4, so the
                    // loop length doesn't drift.
                    v.position -= n;
                } else {
                    v.playing = false;
                    _finished[vi].store(v.generation, std::memory_order_release);
                    break;
                }
            }
        }
        v.volume = v.target;
        _position[vi].store(static_cast<uint32_t>(v.position), std::memory_order_relaxed);
    }
    _master = _masterTarget;
    // Voices are summed without scaling, so two at 0.8 can reach 1.6 and are cut to 1.
    if (out)
        for (int i = 0; i < frames * channels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace zb
