/*
 * Runs ParticleSystem in a small world and checks what it emits, how particles age and when it
 * counts as playing. Time advances in one of two ways. Frames steps the whole world through its
 * loop, so the time scale and the system's own schedule of bursts and rate apply. Other tests turn
 * playOnAwake off and call Emit or Simulate on the system directly, which gives exact counts and
 * ages.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "engine/time/FrameLoop.h"
#include "tests/support/TestLabel.h"

namespace zb {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystem& Make(ParticleSystemSettings s) {
        // A seed of 0 is taken as not set and replaced by a fixed one, so random lifetimes and
        // speeds repeat from run to run.
        if (s.seed == 0) s.seed = 42;
        return scene.CreateGameObject("Fx").AddComponent<ParticleSystem>(s);
    }
    // At the default step, Frames(60) is one second of real time; world time also depends on
    // timeScale.
    void Frames(int n, float dt = 1.0f / 60) { loop.Run(n, dt); }

    World world;
    Scene& scene = world.CreateScene("Game");
    FrameLoop loop{world};
};

struct BurstCase {
    const char* name;
    std::vector<ParticleBurst> bursts;
    float after;  // seconds simulated
    size_t expected;
};
// Names the case in test names.
void PrintTo(const BurstCase& c, std::ostream* os) {
    *os << test::TestLabel(c.name);
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second Test base
// beside the one from ParticleSystemTest.
class BurstTest : public ParticleSystemTest, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(BurstTest, BurstsEmitTheirCountsWhenTheirTimeComes) {
    const auto& p = GetParam();
    ParticleSystemSettings s;
    s.duration = 2.0f;
    // Five seconds outlast the longest case, 3.5 s, so no particle dies and the count equals
    // everything emitted.
    s.startLifetime = {5, 5};
    s.bursts = p.bursts;
    auto& ps = Make(s);
    // Adding 0.5 rounds to the nearest frame, so a product just under 36 for 0.6 s still gives 36
    // frames and not 35.
    Frames(static_cast<int>(p.after * 60.0f + 0.5f));
    EXPECT_EQ(ps.particleCount(), p.expected);
}

// The burst {0, 10, 3, 0.2} sends ten particles at 0, 0.2 and 0.4 s: 20 have come by 0.3 s and all
// 30 by 1 s. The one at 3 s lies beyond the 2 s duration set in the test, so it does not fire.
INSTANTIATE_TEST_SUITE_P(Bursts, BurstTest,
                         ::testing::Values(BurstCase{"AtStart", {{0.0f, 30}}, 0.05f, 30},
                                           BurstCase{"NotYet", {{0.5f, 30}}, 0.4f, 0},
                                           BurstCase{"Later", {{0.5f, 30}}, 0.6f, 30},
                                           BurstCase{"Cycles", {{0.0f, 10, 3, 0.2f}}, 1.0f, 30},
                                           BurstCase{"CyclesPartly", {{0.0f, 10, 3, 0.2f}}, 0.3f, 20},
                                           BurstCase{"TwoBursts", {{0.0f, 5}, {1.0f, 7}}, 1.5f, 12},
                                           BurstCase{"PastDurationNeverFires", {{3.0f, 9}}, 3.5f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleSystemTest, RateOverTimeEmitsPerSecondOfScaledTime) {
    ParticleSystemSettings s;
    s.duration = 10.0f;
    s.startLifetime = {20, 20};
    s.rateOverTime = 30.0f;
    auto& ps = Make(s);
    Frames(60);
    EXPECT_NEAR(static_cast<double>(ps.particleCount()), 30.0, 1.0);
    world.time().timeScale = 0.5f;  // slow motion emits at half the real rate
    Frames(60);
    // The second run covers 60 frames at half speed, 0.5 s of world time, which adds 15 to the
    // first 30. The tolerance of one allows for a fraction of a particle still waiting.
    EXPECT_NEAR(static_cast<double>(ps.particleCount()), 45.0, 1.0);
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheirLifetimeAndANonLoopingSystemStops) {
    ParticleSystemSettings s;
    // Little more than one frame of 1/60 s, so emission is over within the three frames below
    // while the particles live on.
    s.duration = 0.02f;
    s.startLifetime = {0.5f, 1.0f};
    s.bursts = {{0.0f, 50}};
    auto& ps = Make(s);
    Frames(3);
    ASSERT_EQ(ps.particleCount(), 50u);
    for (const Particle& p : ps.particles()) {
        EXPECT_GE(p.lifetime, 0.5f);
        EXPECT_LE(p.lifetime, 1.0f);
    }
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying()) << "still playing while particles live";
    Frames(42);  // 0.73 s after the burst: the shorter lives have ended, the longer not
    EXPECT_GT(ps.particleCount(), 0u);
    EXPECT_LT(ps.particleCount(), 50u);
    // Brings the total to 77 frames, about 1.28 s, which is longer than any of these particles can
    // live.
    Frames(32);  // past 1 s
    EXPECT_EQ(ps.particleCount(), 0u);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleSystemTest, LoopingRepeatsBurstsEveryCycle) {
    ParticleSystemSettings s;
    s.duration = 0.5f;
    s.looping = true;
    // Long enough for the first cycle's four particles to be counted together with the second's.
    s.startLifetime = {10, 10};
    s.bursts = {{0.0f, 4}};
    auto& ps = Make(s);
    Frames(60);  // cycles start at 0, 0.5
    EXPECT_EQ(ps.particleCount(), 8u);
    EXPECT_TRUE(ps.isEmitting());
}

TEST_F(ParticleSystemTest, GravityPullsDownAndSpeedIsWithinRange) {
    ParticleSystemSettings s;
    s.startSpeed = {2, 4};
    s.startLifetime = {3, 3};
    s.gravityModifier = 1.0f;
    s.shape = ParticleShape::Point;
    s.playOnAwake = false;
    auto& ps = Make(s);
    ps.Emit(40);
    for (const Particle& p : ps.particles()) {
        EXPECT_GE(p.velocity.Length(), 2.0f - 1e-4f);
        EXPECT_LE(p.velocity.Length(), 4.0f + 1e-4f);
    }
    // Simulate changes the particles in place, so the starting speeds are copied first. The
    // indices still match afterwards because nothing dies within 1 s of a 3 s life. The speed
    // range is checked before this, since gravity would change it.
    std::vector<float> vy;
    for (const Particle& p : ps.particles()) vy.push_back(p.velocity.y);
    ps.Simulate(1.0f);
    for (size_t i = 0; i < vy.size(); ++i) EXPECT_NEAR(ps.particles()[i].velocity.y, vy[i] - 9.81f, 1e-3f);
}

TEST_F(ParticleSystemTest, SizeAndAlphaFollowLifetime) {
    ParticleSystemSettings s;
    s.startSize = {0.4f, 0.4f};
    s.startLifetime = {2, 2};
    s.sizeOverLifetimeEnd = 0.0f;
    s.alphaOverLifetimeEnd = 0.0f;
    s.startColor = {1, 0.5f, 0, 1};
    s.playOnAwake = false;
    auto& ps = Make(s);
    ps.Emit(1);
    ps.Simulate(1.0f);  // half its life
    const Particle& p = ps.particles()[0];
    // Age 1 of 2 is the midpoint: size goes from 0.4 to 0 and is 0.2, alpha goes from 1 to 0 and
    // is 0.5. Green keeps its starting 0.5, so only alpha fades.
    EXPECT_NEAR(ps.CurrentSize(p), 0.2f, 1e-4f);
    EXPECT_NEAR(ps.CurrentColor(p).a, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(ps.CurrentColor(p).g, 0.5f);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndClearRemovesParticles) {
    ParticleSystemSettings s;
    s.duration = 5.0f;
    s.rateOverTime = 60.0f;
    // No particle can die of age during this test, so an unchanged count after Stop means that
    // nothing was added.
    s.startLifetime = {10, 10};
    auto& ps = Make(s);
    Frames(30);
    size_t n = ps.particleCount();
    ASSERT_GT(n, 0u);
    ps.Stop();
    Frames(30);
    EXPECT_EQ(ps.particleCount(), n);
    // Stop without arguments left the living particles alone; with both flags set it removes them
    // too, and the system no longer counts as playing.
    ps.Stop(true, true);
    EXPECT_EQ(ps.particleCount(), 0u);
    EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, PlayWithChildrenStartsTheWholeEffect) {
    ParticleSystemSettings s;
    s.playOnAwake = false;
    s.bursts = {{0.0f, 3}};
    s.seed = 5;
    GameObject& root = scene.CreateGameObject("Effect");
    auto& parent = root.AddComponent<ParticleSystem>(s);
    auto& child = scene.CreateGameObject("Child", &root.transform()).AddComponent<ParticleSystem>(s);
    // Running before Play shows that neither system starts by itself when playOnAwake is off.
    Frames(2);
    EXPECT_FALSE(child.isPlaying());
    // Called on the parent only; the child has to start because its object hangs below the
    // parent's transform.
    parent.Play();
    Frames(2);
    EXPECT_EQ(parent.particleCount(), 3u);
    EXPECT_EQ(child.particleCount(), 3u);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindAMovingEmitterLocalOnesFollow) {
    for (SimulationSpace space : {SimulationSpace::World, SimulationSpace::Local}) {
        ParticleSystemSettings s;
        s.startSpeed = {0, 0};
        s.shape = ParticleShape::Point;
        s.playOnAwake = false;
        s.space = space;
        auto& ps = Make(s);
        ps.Emit(1);
        // Moved only after emitting. The particle was born at the origin with no speed, so it
        // stays at x = 0 in world space and shows at x = 5 when it belongs to the emitter.
        ps.transform().localPosition = {5, 0, 0};
        Vec3 p = ps.WorldPosition(ps.particles()[0]);
        EXPECT_NEAR(p.x, space == SimulationSpace::World ? 0.0f : 5.0f, 1e-5f);
    }
}

TEST_F(ParticleSystemTest, SameSeedSameParticles) {
    ParticleSystemSettings s;
    s.playOnAwake = false;
    s.seed = 99;
    auto& a = Make(s);
    auto& b = Make(s);
    a.Emit(20);
    b.Emit(20);
    for (size_t i = 0; i < 20; ++i) {
        // Exact equality is meant: both systems must draw the same random numbers in the same
        // order.
        EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
        EXPECT_EQ(a.particles()[i].velocity, b.particles()[i].velocity);
    }
}

TEST_F(ParticleSystemTest, MaxParticlesCaps) {
    ParticleSystemSettings s;
    s.playOnAwake = false;
    s.maxParticles = 16;
    auto& ps = Make(s);
    // Asks for 100 with room for 16; the other 84 are not created.
    ps.Emit(100);
    EXPECT_EQ(ps.particleCount(), 16u);
}

}  // namespace
}  // namespace zb
