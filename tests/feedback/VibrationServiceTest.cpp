/*
 * Checks which haptic pulses the static vibration service sends, and when. An operation goes
 * through the service to the installed haptics, which record the pulse, and to an observer that
 * learns whether it was delivered; the fixture keeps both records. Single moments fire at once,
 * while the zipline ride and the gold enemy are routines that need a host component and stepped
 * frames. Those routines measure scaled time, so the tests convert between game seconds and the
 * real seconds they step.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/haptics/Haptics.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/time/FrameLoop.h"
#include "src/feedback/VibrationService.h"

namespace zb::test {
namespace {

// Has no behaviour of its own; it gives the routines a component to run on.
class RoutineHost : public Component {};

class VibrationServiceTest : public ::testing::Test {
protected:
    VibrationServiceTest()
        : loop(world), host(world.CreateScene("s").CreateGameObject("Runner").AddComponent<RoutineHost>()) {
        VibrationService::Install(haptics, world.time());
        // Operations are recorded whether or not a pulse got through, which lets a test tell a
        // call that did not run from one that ran without being felt.
        VibrationService::SetCallObserver([this](std::string_view op, HapticKind, bool delivered) {
            ops.emplace_back(op);
            if (!delivered) ++undelivered;
        });
        loop.Step(1.0f / 60);
    }
    // The service is static but refers to the haptics, the clock and an observer capturing this
    // fixture, so it must be reset before they are destroyed.
    ~VibrationServiceTest() override { VibrationService::Reset(); }
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 60)); i < n; ++i) loop.Step(1.0f / 60);
    }
    size_t Count(HapticKind k) const {
        size_t n = 0;
        for (const auto& p : haptics.pulses()) n += p.kind == k;
        return n;
    }

    World world;
    FrameLoop loop;
    Haptics haptics;
    RoutineHost& host;
    std::vector<std::string> ops;
    int undelivered = 0;
};

struct PulseCase {
    const char* op;
    void (*fn)();
    HapticKind kind;
};

// Holds the operations that pulse immediately. The zipline ride and the gold enemy are left out
// because they are started as routines.
const PulseCase kPulses[] = {
    {"ButtonClick", &VibrationService::ButtonClick, HapticKind::Selection},
    {"BuySkin", &VibrationService::BuySkin, HapticKind::Success},
    {"EndGameClick", &VibrationService::EndGameClick, HapticKind::LightImpact},
    {"AddInCounter", &VibrationService::AddInCounter, HapticKind::Selection},
    {"CollectSomething", &VibrationService::CollectSomething, HapticKind::Selection},
    {"BoxDestroy", &VibrationService::BoxDestroy, HapticKind::SoftImpact},
    {"EnemyDead", &VibrationService::EnemyDead, HapticKind::SoftImpact},
    {"OpenChestScreen", &VibrationService::OpenChestScreen, HapticKind::Success},
    {"LevelComplete", &VibrationService::LevelComplete, HapticKind::Success},
    {"LevelFail", &VibrationService::LevelFail, HapticKind::Failure},
    {"ApplyDamage", &VibrationService::ApplyDamage, HapticKind::HeavyImpact},
    {"SlowMoEffect", &VibrationService::SlowMoEffect, HapticKind::Success},
    {"KeepMedKit", &VibrationService::KeepMedKit, HapticKind::HeavyImpact},
};

TEST_F(VibrationServiceTest, EachMomentFiresOnePulseOfItsKind) {
    for (const PulseCase& c : kPulses) {
        SCOPED_TRACE(c.op);
        haptics.ClearRecord();
        ops.clear();
        c.fn();
        ASSERT_EQ(haptics.pulses().size(), 1u);
        EXPECT_EQ(haptics.pulses()[0].kind, c.kind);
        EXPECT_EQ(ops, (std::vector<std::string>{c.op}));
    }
}

TEST_F(VibrationServiceTest, WithHapticsOffEveryOperationRunsButNothingIsFelt) {
    haptics.SetHapticsActive(false);
    for (const PulseCase& c : kPulses) c.fn();
    world.routines().Start(host, VibrationService::SlidingOnZipline(0.5f));
    Run(1);
    EXPECT_TRUE(haptics.pulses().empty());
    // The 13 immediate operations and two clacks make 15 calls, and the next check requires that
    // none of them was delivered.
    EXPECT_EQ(ops.size(), std::size(kPulses) + 2);  // a half-second ride clacks twice
    EXPECT_EQ(undelivered, static_cast<int>(ops.size()));
}

// The minimum level and the sink are shared by the whole program. The level is lowered so the
// debug line gets through, then both are put back, since the sink writes to a local vector.
TEST_F(VibrationServiceTest, ButtonClickWritesItsDebugLine) {
    std::vector<std::string> lines;
    LogLevel was = Log::MinLevel();
    Log::SetMinLevel(LogLevel::Debug);
    Log::SetSink([&](LogLevel, std::string_view m) { lines.emplace_back(m); });
    VibrationService::ButtonClick();
    Log::SetSink({});
    Log::SetMinLevel(was);
    EXPECT_EQ(lines, (std::vector<std::string>{"Button click vibration"}));
}

// The time is in scaled seconds. Two bounds are given because a ride may gain one clack at its
// start or end, depending on how the frames fall.
struct RideCase {
    float time;
    float timeScale;
    int minPulses, maxPulses;
};

// A ride clacks every quarter second of its scaled time, never once a frame (a buzz).
TEST_F(VibrationServiceTest, ZiplinePulsesInARhythmForItsScaledTime) {
    // A ride of 1 s at scale 0.5 takes two real seconds but still has 1 / 0.25 = 4 clacks, or 5
    // with one at the edge. One pulse per frame would give about 60 per second. Zero and negative
    // times must give none.
    const RideCase cases[] = {
        {1.0f, 1, 4, 5}, {0.5f, 1, 2, 3}, {1.0f, 0.5f, 4, 5}, {12.0f, 1, 48, 49}, {0, 1, 0, 0}, {-2, 1, 0, 0},
    };
    for (const RideCase& c : cases) {
        SCOPED_TRACE(c.time);
        haptics.ClearRecord();
        world.time().timeScale = c.timeScale;
        loop.Step(1.0f / 60);
        world.routines().Start(host, VibrationService::SlidingOnZipline(c.time));
        // Converts the ride to real seconds and adds one to catch late pulses. For -2 the result
        // is -1 s, so no frame runs and the check covers what starting the routine does.
        Run(c.time / c.timeScale + 1);
        int n = static_cast<int>(Count(HapticKind::LightImpact));
        EXPECT_GE(n, c.minPulses);
        EXPECT_LE(n, c.maxPulses);
        EXPECT_EQ(haptics.pulses().size(), static_cast<size_t>(n));
    }
}

// The second ride starts halfway through the first, so they overlap for half a second. Two
// independent rhythms give 2 * 4 to 2 * 5 pulses; a ride that replaced or silenced the other would
// fall short of 8.
TEST_F(VibrationServiceTest, ASecondRideAddsASecondRhythm) {
    world.routines().Start(host, VibrationService::SlidingOnZipline(1));
    Run(0.5f);
    world.routines().Start(host, VibrationService::SlidingOnZipline(1));
    Run(3);
    // Each ride of a second clacks four or five times, whether or not another one runs.
    EXPECT_GE(haptics.pulses().size(), 8u);
    EXPECT_LE(haptics.pulses().size(), 10u);
}

// The checks bracket the moment closely: 3.3 s is 198 frames and 3.35 s is 201. At half speed the
// 3.32 s wait becomes 6.64 real seconds, between the checks at 6.5 and 6.7. The long run in
// between shows that the pulse does not repeat.
TEST_F(VibrationServiceTest, GoldEnemyPulseLandsAfterThreePointThreeTwoSeconds) {
    world.routines().Start(host, VibrationService::KillGoldEnemy());
    Run(3.3f);
    EXPECT_EQ(Count(HapticKind::Success), 0u);
    Run(0.05f);
    EXPECT_EQ(Count(HapticKind::Success), 1u);
    Run(5);
    EXPECT_EQ(Count(HapticKind::Success), 1u);

    haptics.ClearRecord();
    world.time().timeScale = 0.5f;  // slow motion stretches the wait
    world.routines().Start(host, VibrationService::KillGoldEnemy());
    Run(6.5f);
    EXPECT_EQ(Count(HapticKind::Success), 0u);
    Run(0.2f);
    EXPECT_EQ(Count(HapticKind::Success), 1u);
}

// Uses no fixture, because the fixture would install the service. An undelivered call adds 1 and a
// delivered one 100, so a sum of 2 means that both calls were observed and neither was delivered.
TEST(VibrationServiceUninstalledTest, OperationsDoNothingBeforeInstall) {
    VibrationService::Reset();
    int seen = 0;
    VibrationService::SetCallObserver(
        [&](std::string_view, HapticKind, bool delivered) { seen += delivered ? 100 : 1; });
    VibrationService::ApplyDamage();
    VibrationService::Pulse(HapticKind::Warning);
    // Drops the observer while the local counter it refers to still exists.
    VibrationService::Reset();
    EXPECT_EQ(seen, 2);
}

}  // namespace
}  // namespace zb::test
