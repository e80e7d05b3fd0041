/*
 * Checks that a haptic request reaches the device and the record together, or neither. A fake
 * device writes into a vector owned by the test, and the tests compare it with what Play returns,
 * the pulse record and the counters. The last test runs with no device at all.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/haptics/Haptics.h"

namespace zb::test {
namespace {

class FakeDevice : public IHapticsDevice {
public:
    // The device is handed over to Haptics, so the referenced vector is the test's only view of it
    // and must outlive it.
    explicit FakeDevice(std::vector<HapticKind>& felt) : _felt(felt) {}
    void Pulse(HapticKind kind) override { _felt.push_back(kind); }

private:
    std::vector<HapticKind>& _felt;
};

TEST(HapticsTest, PulsesAreRecordedAndFeltWhileActive) {
    std::vector<HapticKind> felt;
    Haptics h(std::make_unique<FakeDevice>(felt));
    double clock = 1.5;
    h.SetClock(&clock);
    EXPECT_TRUE(h.Play(HapticKind::Selection));
    clock = 2;
    EXPECT_TRUE(h.Play(HapticKind::HeavyImpact));
    EXPECT_EQ(felt, (std::vector<HapticKind>{HapticKind::Selection, HapticKind::HeavyImpact}));
    ASSERT_EQ(h.pulses().size(), 2u);
    EXPECT_EQ(h.pulses()[1].kind, HapticKind::HeavyImpact);
    // The clock has since moved to 2, so this shows the time was stored at Play, not read later
    // through the pointer.
    EXPECT_DOUBLE_EQ(h.pulses()[0].time, 1.5);
}

TEST(HapticsTest, TheGlobalSwitchSilencesEverything) {
    std::vector<HapticKind> felt;
    Haptics h(std::make_unique<FakeDevice>(felt));
    h.SetHapticsActive(false);
    EXPECT_FALSE(h.Play(HapticKind::Success));
    EXPECT_FALSE(h.Play(HapticKind::Failure));
    EXPECT_TRUE(felt.empty());
    EXPECT_TRUE(h.pulses().empty());
    EXPECT_EQ(h.suppressedCount(), 2u);
    h.SetHapticsActive(true);
    EXPECT_TRUE(h.Play(HapticKind::Success));
    EXPECT_EQ(h.deliveredCount(), 1u);
}

TEST(HapticsTest, NoneAsksForNothingAndTheRecordIsBounded) {
    Haptics h;
    EXPECT_FALSE(h.Play(HapticKind::None));
    // None returns false like a silenced pulse, yet moves neither counter.
    EXPECT_EQ(h.deliveredCount() + h.suppressedCount(), 0u);
    for (size_t i = 0; i < Haptics::kHistory + 10; ++i) h.Play(HapticKind::LightImpact);
    EXPECT_EQ(h.pulses().size(), Haptics::kHistory);
    EXPECT_EQ(h.deliveredCount(), Haptics::kHistory + 10);
}

}  // namespace
}  // namespace zb::test
