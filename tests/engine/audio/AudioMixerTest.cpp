/*
 * Mixes clips of constant value, so each output sample directly shows the gain and the number of
 * voices sounding. Each test allocates a voice, plays a clip on it and pulls frames through Mix,
 * which is also what moves playback forward. Positions and finished flags therefore change only as
 * frames are mixed.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace zb::test {
namespace {

// With every sample equal, the output is simply value times volume, wherever in the clip it is
// read.
AudioClip Constant(float value, int samples, int rate = 48000) {
    AudioClip c;
    c.name = "dc";
    c.sampleRate = rate;
    c.samples.assign(static_cast<size_t>(samples), value);
    return c;
}

/// Mixes `frames` stereo frames and returns the left channel.
std::vector<float> Mix(AudioMixer& m, int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    m.Mix(out.data(), frames, 2);
    std::vector<float> left(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        // The clips have one channel, so both output channels must carry the same signal.
        EXPECT_EQ(out[static_cast<size_t>(i) * 2], out[static_cast<size_t>(i) * 2 + 1]);
        left[static_cast<size_t>(i)] = out[static_cast<size_t>(i) * 2];
    }
    return left;
}

TEST(AudioMixerTest, VolumeScalesAndVolumeChangesRampOverOneBuffer) {
    AudioMixer m(48000);
    AudioClip clip = Constant(0.8f, 48000);
    int v = m.AllocateVoice();
    // The last argument is an id for this play, which Finished is later asked about.
    m.Play(v, &clip, false, 0.5f, 1);
    auto a = Mix(m, 256);
    // 0.8 × 0.5: a new play starts at its full volume, without a ramp.
    EXPECT_FLOAT_EQ(a.front(), 0.4f);
    EXPECT_FLOAT_EQ(a.back(), 0.4f);
    m.SetVolume(v, 0.25f);
    auto b = Mix(m, 256);
    EXPECT_NEAR(b.front(), 0.4f, 1e-3f);  // no jump: the change ramps...
    EXPECT_NEAR(b.back(), 0.2f, 2e-3f);   // ...to the new level by the buffer's end
    // The ramp may only fall; the small margin allows for rounding.
    for (size_t i = 1; i < b.size(); ++i) EXPECT_LE(b[i], b[i - 1] + 1e-6f);
    auto c = Mix(m, 256);
    EXPECT_FLOAT_EQ(c.front(), 0.2f);
    m.SetMasterVolume(0.5f);
    // This buffer takes up the ramp of the master volume. After it the level is 0.8 × 0.25 × 0.5 =
    // 0.1.
    Mix(m, 256);
    EXPECT_FLOAT_EQ(Mix(m, 16).front(), 0.1f);
}

TEST(AudioMixerTest, VoicesAddUpAndTheSumIsClamped) {
    AudioMixer m(48000);
    AudioClip a = Constant(0.3f, 1000), b = Constant(0.9f, 1000);
    int va = m.AllocateVoice(), vb = m.AllocateVoice();
    ASSERT_NE(va, vb);
    m.Play(va, &a, false, 1, 1);
    EXPECT_FLOAT_EQ(Mix(m, 8)[0], 0.3f);
    m.Play(vb, &b, false, 1, 1);
    // The first voice has used only 8 of its 1000 samples, so both sound: 0.3 + 0.9.
    EXPECT_FLOAT_EQ(Mix(m, 8)[0], 1.0f);  // 1.2 clamped
}

TEST(AudioMixerTest, PauseHoldsThePositionStopRewinds) {
    AudioMixer m(48000);
    AudioClip clip = Constant(1, 1000);
    int v = m.AllocateVoice();
    m.Play(v, &clip, false, 1, 1);
    Mix(m, 100);
    EXPECT_EQ(m.PositionSamples(v), 100u);
    m.Pause(v);
    EXPECT_FLOAT_EQ(Mix(m, 100)[50], 0);
    // The paused buffer of 100 frames did not count, so resuming goes on from 100 to 200.
    EXPECT_EQ(m.PositionSamples(v), 100u);
    m.Resume(v);
    EXPECT_FLOAT_EQ(Mix(m, 100)[50], 1);
    EXPECT_EQ(m.PositionSamples(v), 200u);
    m.Stop(v);
    EXPECT_FLOAT_EQ(Mix(m, 10)[5], 0);
    m.Resume(v);  // a stopped voice does not come back by resuming
    EXPECT_FLOAT_EQ(Mix(m, 10)[5], 0);
}

TEST(AudioMixerTest, OneShotsFinishLoopsWrap) {
    AudioMixer m(48000);
    AudioClip clip = Constant(0.4f, 300);
    int shot = m.AllocateVoice(), loop = m.AllocateVoice();
    m.Play(shot, &clip, false, 1, 7);
    m.Play(loop, &clip, true, 1, 3);
    auto out = Mix(m, 500);
    // Frame 299 is the one-shot's last sample, so both voices still add up to 0.4 + 0.4.
    EXPECT_FLOAT_EQ(out[299], 0.8f);
    EXPECT_FLOAT_EQ(out[400], 0.4f);  // only the loop is left
    EXPECT_TRUE(m.Finished(shot, 7));
    EXPECT_FALSE(m.Finished(shot, 8));  // a later play of the same voice is its own
    EXPECT_FALSE(m.Finished(loop, 3));
    // 500 frames over a 300-sample loop leave the position at 200.
    EXPECT_EQ(m.PositionSamples(loop), 200u);
}

TEST(AudioMixerTest, ClipsAreResampledToTheOutputRate) {
    AudioMixer m(48000);
    AudioClip clip = Constant(1, 240, 24000);  // 10 ms
    int v = m.AllocateVoice();
    m.Play(v, &clip, false, 1, 1);
    auto out = Mix(m, 600);
    int sounding = 0;
    for (float s : out) sounding += s > 0.5f;
    // 240 samples at 24 kHz last 10 ms, which is 480 frames at 48 kHz. The tolerance covers
    // interpolation at the clip's end.
    EXPECT_NEAR(sounding, 480, 2);  // still 10 ms at 48 kHz
}

TEST(AudioMixerTest, NullMixAdvancesWithoutOutput) {
    AudioMixer m(48000);
    AudioClip clip = Constant(1, 1000);
    int v = m.AllocateVoice();
    m.Play(v, &clip, false, 1, 1);
    // Leaves one of the 1000 samples to play; the next two frames go past the end.
    m.Mix(nullptr, 999, 2);
    EXPECT_FALSE(m.Finished(v, 1));
    m.Mix(nullptr, 2, 2);
    EXPECT_TRUE(m.Finished(v, 1));
}

TEST(AudioMixerTest, VoicesRunOutAndComeBack) {
    AudioMixer m;
    std::vector<int> voices;
    for (int i = 0; i < AudioMixer::kMaxVoices; ++i) voices.push_back(m.AllocateVoice());
    EXPECT_EQ(m.AllocateVoice(), -1);
    m.FreeVoice(voices[10]);
    // Every other voice is taken, so the freed one is the only one that can be handed out.
    EXPECT_EQ(m.AllocateVoice(), voices[10]);
}

}  // namespace
}  // namespace zb::test
