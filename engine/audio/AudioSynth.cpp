/*
 * Computes clips sample by sample from oscillators, filtered noise and decaying envelopes. Each
 * public generator gets a zeroed buffer from Make, fills it and ends in Normalise, which scales
 * the peak to the gain argument, so amplitudes inside a generator matter only relative to each
 * other. Generators that use noise start from the same fixed seed on each call, which keeps their
 * output repeatable.
 */
#include "engine/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zb {

namespace {

constexpr float kTau = 6.28318530718f;

struct Noise {
    // The seed must not be zero: xorshift maps zero to itself and would give a constant.
    uint32_t s = 0x9E3779B9u;
    float Next() {  // xorshift, uniform in [−1, 1]
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return static_cast<float>(s) / 2147483648.0f - 1.0f;
    }
};

float Osc(AudioSynth::Wave w, float phase) {  // phase in cycles
    // Only the fraction of the phase counts, so 2.25 cycles read as 0.25 and callers may let the
    // phase grow.
    float p = phase - std::floor(phase);
    switch (w) {
        case AudioSynth::Wave::Sine:
            return std::sin(kTau * p);
        case AudioSynth::Wave::Square:
            return p < 0.5f ? 0.7f : -0.7f;
        case AudioSynth::Wave::Triangle:
            return 4.0f * std::fabs(p - 0.5f) - 1.0f;
        case AudioSynth::Wave::Saw:
            return 2.0f * p - 1.0f;
    }
    return 0;
}

AudioClip Make(const char* name, int rate, float seconds) {
    AudioClip c;
    c.name = name;
    c.sampleRate = rate;
    // At least one sample, even for a zero length, so generators can divide by the sample count.
    c.samples.assign(static_cast<size_t>(std::max(1.0f, seconds * static_cast<float>(rate))), 0.0f);
    return c;
}

void Normalise(AudioClip& c, float gain, bool fadeTail = true) {
    float peak = 0;
    for (float s : c.samples) peak = std::max(peak, std::fabs(s));
    // A silent clip is left alone rather than divided by a peak near zero.
    if (peak <= 1e-6f) return;
    float k = gain / peak;
    for (float& s : c.samples) s *= k;
    if (!fadeTail) return;
    // A few milliseconds of fade at the end so a clip never clicks when it stops.
    size_t tail = std::min<size_t>(c.samples.size(), static_cast<size_t>(c.sampleRate / 200));
    // Runs backwards from the end: at 44100 Hz the tail is 220 samples (about 5 ms), the last one
    // is multiplied by 0 and the 220th from the end by 219/220.
    for (size_t i = 0; i < tail; ++i)
        c.samples[c.samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(tail);
}

float Midi(float note) {
    // Twelve semitones double the frequency: note 69 gives 440 Hz and 81 gives 880.
    return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}

}  // namespace

AudioClip AudioSynth::Blip(const char* name, float freq, float endFreq, float seconds, Wave wave, float gain,
                           int rate) {
    AudioClip c = Make(name, rate, seconds);
    float phase = 0;
    size_t n = c.samples.size();
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(n);
        float f = freq + (endFreq - freq) * t;
        // Summing the phase step by step keeps the wave continuous while the frequency changes;
        // multiplying the current frequency by the time would bend the sweep too far.
        phase += f / static_cast<float>(rate);
        float env =
            std::min(1.0f, static_cast<float>(i) / (0.004f * static_cast<float>(rate))) * std::exp(-4.0f * t);
        c.samples[i] = Osc(wave, phase) * env;
    }
    Normalise(c, gain);
    return c;
}

AudioClip AudioSynth::Chime(const char* name, const std::vector<float>& freqs, float spacing, float ring,
                            float gain, int rate) {
    // The last note gets its ring plus one spacing: three notes 0.1 s apart with a 0.5 s ring make
    // 0.8 s, and the third starts at 0.2 s.
    float total = spacing * static_cast<float>(freqs.size()) + ring;
    AudioClip c = Make(name, rate, total);
    for (size_t k = 0; k < freqs.size(); ++k) {
        size_t start = static_cast<size_t>(spacing * static_cast<float>(k) * static_cast<float>(rate));
        for (size_t i = start; i < c.samples.size(); ++i) {
            float t = static_cast<float>(i - start) / static_cast<float>(rate);
            // Each note falls to e^-5, under 1% of its level, after one ring time; the 3 ms rise
            // avoids a click at its start. Earlier notes sound on under later ones because each
            // runs to the end of the clip.
            float env = std::exp(-t * 5.0f / ring) * std::min(1.0f, t / 0.003f);
            float f = freqs[k];
            c.samples[i] +=
                (std::sin(kTau * f * t) + 0.35f * std::sin(kTau * f * 2.76f * t) * std::exp(-t * 8.0f)) * env;
        }
    }
    Normalise(c, gain);
    return c;
}

AudioClip AudioSynth::Thump(const char* name, float startFreq, float endFreq, float seconds, float gain,
                            int rate) {
    AudioClip c = Make(name, rate, seconds);
    Noise noise;
    float phase = 0;
    size_t n = c.samples.size();
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rate);
        float u = static_cast<float>(i) / static_cast<float>(n);
        // The pitch drops fast and then settles: from 120 to 40 Hz it is already near 44 Hz
        // halfway through.
        float f = endFreq + (startFreq - endFreq) * std::exp(-u * 6.0f);
        phase += f / static_cast<float>(rate);
        float body = std::sin(kTau * phase) * std::exp(-u * 5.0f);
        // Decays by seconds, not by share of the clip, so the click stays a few milliseconds long
        // however long the thump is.
        float click = noise.Next() * std::exp(-t * 120.0f) * 0.6f;
        c.samples[i] = body + click;
    }
    Normalise(c, gain);
    return c;
}

AudioClip AudioSynth::Whoosh(const char* name, float seconds, float brightness, float gain, int rate) {
    AudioClip c = Make(name, rate, seconds);
    Noise noise;
    float lp = 0, lp2 = 0;
    size_t n = c.samples.size();
    for (size_t i = 0; i < n; ++i) {
        float u = static_cast<float>(i) / static_cast<float>(n);
        // The filter opens and closes with the swell, like air rushing past.
        float swell = std::sin(3.14159265f * u);
        // With brightness 1 the coefficient goes from 0.02 at the ends to 0.27 in the middle. A
        // larger value lets more high frequencies through, and the cap below 1 keeps the filter
        // smoothing.
        float k = std::clamp(0.02f + brightness * 0.25f * swell, 0.005f, 0.9f);
        lp += (noise.Next() - lp) * k;
        lp2 += (lp - lp2) * k;
        // Taking away half of the smoother copy thins out the lows; squaring the swell makes both
        // ends rise and fall more gently.
        c.samples[i] = (lp - lp2 * 0.5f) * swell * swell;
    }
    Normalise(c, gain);
    return c;
}

AudioClip AudioSynth::Explosion(const char* name, float seconds, float gain, int rate) {
    AudioClip c = Make(name, rate, seconds);
    Noise noise;
    float lp = 0;
    float phase = 0;
    size_t n = c.samples.size();
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rate);
        float u = static_cast<float>(i) / static_cast<float>(n);
        // Falls from 0.52 to about 0.03, so the noise opens bright and turns dull as the blast
        // dies away.
        float k = 0.5f * std::exp(-u * 4.0f) + 0.02f;
        lp += (noise.Next() - lp) * k;
        phase += (70.0f - 40.0f * u) / static_cast<float>(rate);
        float rumble = std::sin(kTau * phase) * 0.8f;
        float env = std::min(1.0f, t / 0.002f) * std::exp(-u * 4.5f);
        c.samples[i] = (lp * 1.4f + rumble) * env;
    }
    Normalise(c, gain);
    return c;
}

AudioClip AudioSynth::Pickup(const char* name, float freq, float gain, int rate) {
    const float note = 0.07f, ring = 0.22f;
    AudioClip c = Make(name, rate, note + ring);
    const float freqs[2] = {freq, freq * 1.3348f};  // up a fourth
    for (int k = 0; k < 2; ++k) {
        // The second note starts 0.07 s in and is added over the first, which is still ringing.
        size_t start = static_cast<size_t>(note * static_cast<float>(k) * static_cast<float>(rate));
        float phase = 0;
        for (size_t i = start; i < c.samples.size(); ++i) {
            float t = static_cast<float>(i - start) / static_cast<float>(rate);
            phase += freqs[k] / static_cast<float>(rate);
            float env = std::exp(-t * 14.0f) * std::min(1.0f, t / 0.002f);
            c.samples[i] += (Osc(Wave::Square, phase) * 0.5f + Osc(Wave::Sine, phase)) * env;
        }
    }
    Normalise(c, gain);
    return c;
}

AudioClip AudioSynth::MusicLoop(const char* name, float bpm, int bars, float gain, int rate) {
    // At 120 bpm a beat is 0.5 s, a bar 2 s and four bars 8 s.
    float beat = 60.0f / bpm;
    float seconds = beat * 4.0f * static_cast<float>(bars);
    AudioClip c = Make(name, rate, seconds);
    size_t n = c.samples.size();
    // I–vi–IV–V in C; each chord lasts a bar.
    const float roots[4] = {48, 45, 41, 43};
    // Semitones from each root to its third: the 3 makes the second chord minor, the others are
    // major.
    const int thirds[4] = {4, 3, 4, 4};
    // Adds one note to the buffer, with start and length in seconds. The last envelope factor
    // closes it over its final 20 ms, so a note cut off by its length doesn't click.
    auto note = [&](float midi, float at, float length, float vol, Wave w, float decay) {
        float f = Midi(midi);
        size_t start = static_cast<size_t>(at * static_cast<float>(rate));
        size_t len = static_cast<size_t>(length * static_cast<float>(rate));
        for (size_t i = 0; i < len; ++i) {
            // Notes wrap round the end so the loop joins without a seam.
            size_t idx = (start + i) % n;
            float t = static_cast<float>(i) / static_cast<float>(rate);
            float env =
                std::min(1.0f, t / 0.01f) * std::exp(-t * decay) * std::min(1.0f, (length - t) / 0.02f);
            c.samples[idx] += Osc(w, f * t) * env * vol;
        }
    };
    for (int bar = 0; bar < bars; ++bar) {
        int chord = bar % 4;
        float t0 = beat * 4.0f * static_cast<float>(bar);
        float root = roots[chord];
        // The bass alternates between root and fifth an octave down: root 48 gives 36, 43, 36, 43.
        for (int b = 0; b < 4; ++b)
            note(root - 12 + (b % 2 ? 7 : 0), t0 + beat * static_cast<float>(b), beat * 0.9f, 0.5f,
                 Wave::Triangle, 3.0f);
        // The triad sits an octave above the root, 60, 64, 67 for root 48, and is held for nearly
        // the whole bar.
        for (float iv : {0.0f, static_cast<float>(thirds[chord]), 7.0f})
            note(root + 12 + iv, t0, beat * 3.9f, 0.12f, Wave::Sine, 0.6f);
        const float arp[8] = {0, static_cast<float>(thirds[chord]), 7, 12,
                              7, static_cast<float>(thirds[chord]), 0, 7};
        // Eight half-beat notes fill the bar, two octaves up: root 48 gives 72, 76, 79, 84, 79,
        // 76, 72, 79.
        for (int s = 0; s < 8; ++s)
            note(root + 24 + arp[s], t0 + beat * 0.5f * static_cast<float>(s), beat * 0.45f, 0.18f,
                 Wave::Square, 9.0f);
    }
    Normalise(c, gain, false);  // a loop must not dip at its seam
    return c;
}

}  // namespace zb
