/*
 * Tests AudioSource on top of an AudioEngine without a sound device. Run steps the frame loop,
 * which moves fades and playback forward in game time, while Heard pulls samples from the engine
 * to check what would reach the speakers. The fixture installs the engine before it creates the
 * source, and one test uses a world with no engine at all. The last test checks the built-in clips
 * of AudioClipBank.
 */
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "engine/audio/AudioClipBank.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"
#include "engine/time/FrameLoop.h"

namespace zb::test {
namespace {

/// A world with a null-backend audio engine and a source on a 0.5 s tone.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() : engine(AudioSettings{.useDevice = false, .standardClips = false}), loop(world) {
        engine.Install(world, loop);
        AudioClip c;
        c.name = "tone";
        c.sampleRate = 48000;
        // 24000 samples at 48 kHz give half a second.
        c.samples.assign(24000, 0.5f);
        // c is moved into the bank, so the source must use the address of the bank's own clip.
        clip = &engine.clips().Add(std::move(c));
        Scene& s = world.CreateScene("s");
        source = &s.CreateGameObject("Source").AddComponent<AudioSource>();
        source->clip = clip;
    }
    void Run(float seconds) {
        // Rounding keeps the frame count right when the float product lands just below a whole
        // number; 0.3 s gives 18 frames.
        int frames = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < frames; ++i) loop.Step(1.0f / 60);
    }
    // Renders 16 stereo frames and returns the left sample of the last one, index 30, where a
    // volume ramp over this buffer has reached its end.
    float Heard() {
        float out[32];
        engine.Render(out, 16);
        return out[30];
    }

    World world;
    AudioEngine engine;
    FrameLoop loop;
    const AudioClip* clip = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, FadeFollowsItsCurveInGameTime) {
    // The tone lasts only half a second, so it has to loop to outlast the fades.
    source->SetLoop(true);
    source->Play();
    source->FadeVolume(0, 1, FadeCurve::Linear);
    Run(0.5f);
    EXPECT_NEAR(source->volume(), 0.5f, 0.02f);
    source->FadeVolume(1, 1);  // out-quad, from the current volume; replaces the first fade
    Run(0.5f);
    // Out-quad at half time is 1 - 0.5² = 0.75 of the way, so from 0.5 towards 1 the volume is
    // 0.875.
    EXPECT_NEAR(source->volume(), 0.5f + 0.5f * 0.75f, 0.02f);
    Run(0.6f);
    EXPECT_FLOAT_EQ(source->volume(), 1);
    EXPECT_FALSE(source->isFading());
}

TEST_F(AudioSourceTest, SlowMotionSlowsAFadeAndSetVolumeEndsIt) {
    source->Play();
    source->FadeVolume(0, 1, FadeCurve::Linear);
    world.time().timeScale = 0.5f;
    // One second of frames is half a second of game time, so half of the one-second fade.
    Run(1);
    EXPECT_NEAR(source->volume(), 0.5f, 0.02f);
    source->SetVolume(0.8f);
    // Had the fade gone on, it would have reached 0 by now.
    Run(1);
    EXPECT_FLOAT_EQ(source->volume(), 0.8f);
    source->FadeVolume(0.1f, 0);  // zero length: at once
    EXPECT_FLOAT_EQ(source->volume(), 0.1f);
}

TEST_F(AudioSourceTest, TheMixCarriesTheSourceVolume) {
    source->SetVolume(0.5f);
    source->SetLoop(true);
    source->Play();
    // Volume 0.5 times the tone's 0.5.
    EXPECT_NEAR(Heard(), 0.25f, 1e-4f);
    source->SetVolume(0.2f);
    Heard();  // the ramp buffer
    EXPECT_NEAR(Heard(), 0.1f, 1e-4f);
    source->Pause();
    EXPECT_FLOAT_EQ(Heard(), 0);
}

TEST_F(AudioSourceTest, OneShotEndsOnTimeAndPlayRestartsIt) {
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Run(0.3f);
    // 0.3 s is inside the half-second tone; the next 0.3 s goes past its end.
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->playbackTime(), 0.3f, 0.02f);
    Run(0.3f);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Run(0.1f);
    // Counts from the new Play, not from the end of the first one.
    EXPECT_NEAR(source->playbackTime(), 0.1f, 0.02f);
}

TEST_F(AudioSourceTest, PauseAndUnPauseKeepThePlace) {
    source->SetLoop(true);
    source->Play();
    source->Pause();  // paused at once: ready at the start
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    Run(0.2f);
    // Frames that pass while paused do not move the position.
    EXPECT_NEAR(source->playbackTime(), 0, 1e-3f);
    source->UnPause();
    Run(0.2f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->playbackTime(), 0.2f, 0.02f);
    source->Stop();
    source->UnPause();  // nothing to resume after a stop
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, EveryPlayIsRecordedWithItsVolume) {
    source->SetVolume(0.3f);
    source->Play();
    source->SetVolume(0);
    source->Play();
    // Each entry keeps the volume at the moment of its Play, and a silent play is recorded too.
    ASSERT_EQ(engine.playHistory().size(), 2u);
    EXPECT_EQ(engine.playHistory()[0].clip, "tone");
    EXPECT_FLOAT_EQ(engine.playHistory()[0].volume, 0.3f);
    EXPECT_FLOAT_EQ(engine.playHistory()[1].volume, 0);
}

TEST_F(AudioSourceTest, WithoutAnEngineASourceKeepsStateSilently) {
    // No engine is installed in this world, so the source has to track playing and paused by
    // itself.
    World bare;
    AudioSource& s = bare.CreateScene("s").CreateGameObject("S").AddComponent<AudioSource>();
    s.clip = clip;
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    s.Pause();
    EXPECT_TRUE(s.isPaused());
}

TEST(AudioClipBankTest, StandardClipsAreAudibleBoundedAndRepeatable) {
    // Two banks are filled separately so that their samples can be compared below.
    AudioClipBank a, b;
    a.AddStandardClips();
    b.AddStandardClips();
    std::set<std::string> names;
    for (const std::string& n : a.Names()) {
        SCOPED_TRACE(n);
        names.insert(n);
        const AudioClip* c = a.Find(n);
        ASSERT_NE(c, nullptr);
        EXPECT_GT(c->length(), 0.02f);
        EXPECT_LT(c->length(), 20.0f);
        float peak = 0, energy = 0;
        for (float s : c->samples) {
            peak = std::max(peak, std::fabs(s));
            energy += s * s;
        }
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(peak, 0.2f);
        // The mean square rules out a clip that is silent apart from one short peak.
        EXPECT_GT(energy / static_cast<float>(c->samples.size()), 1e-4f);
        EXPECT_EQ(c->samples, b.Find(n)->samples);  // synthesis is deterministic
    }
    // These names must exist; the bank may hold others as well.
    for (const char* n : {"click", "chime_up", "thump", "whoosh", "explosion", "coin", "music"})
        EXPECT_TRUE(names.count(n)) << n;
    EXPECT_EQ(a.Find("no such clip"), nullptr);
}

}  // namespace
}  // namespace zb::test
