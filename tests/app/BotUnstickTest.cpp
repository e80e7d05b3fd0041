#include <gtest/gtest.h>

#include "app/BotUnstick.h"

namespace zb {
namespace {

constexpr double kStep = 1.0 / 60.0;

// Steps the unstick `seconds` long with the hip moved by `drift` per step; returns the last steering.
Vec2 Steer(BotUnstick& u, Vec3& hip, double& now, double seconds, Vec2 steer, Vec3 drift = {}) {
    Vec2 out{};
    for (double end = now + seconds; now < end - 1e-9; now += kStep) {
        out = u.Adjust(hip, steer, now);
        hip = hip + drift;
    }
    return out;
}

TEST(BotUnstick, AHeroThatMovesKeepsItsSteering) {
    BotUnstick u;
    Vec3 hip{};
    double now = 0;
    EXPECT_EQ(Steer(u, hip, now, 10, {0, 1}, {0, 0, 0.05f}), (Vec2{0, 1}));
}

// Held in place while steered, the hero steps aside a quarter turn for a second, then pushes
// on; the next deadlock sends it to the other side.
TEST(BotUnstick, AHeroHeldInPlaceStepsAsideThenPushesOnAndAlternatesSides) {
    BotUnstick u;
    Vec3 hip{};
    double now = 0;
    const Vec2 ahead{0, 1};
    EXPECT_EQ(Steer(u, hip, now, BotUnstick::StuckSeconds - 0.1, ahead), ahead);
    const Vec2 first = Steer(u, hip, now, 0.2, ahead);
    EXPECT_NEAR(Vec2::Dot(first, ahead), 0.0f, 1e-6f);
    EXPECT_NEAR(first.Length(), 1.0f, 1e-6f);
    EXPECT_EQ(Steer(u, hip, now, BotUnstick::SideSeconds, ahead), ahead);
    const Vec2 second = Steer(u, hip, now, BotUnstick::StuckSeconds + 0.1, ahead);
    EXPECT_EQ(second, first * -1.0f);
}

// Small wobbles within the radius still count as held; not steering (finger up) forgets it.
TEST(BotUnstick, WobblingCountsAsHeldAndNotSteeringStartsAfresh) {
    BotUnstick u;
    Vec3 hip{};
    double now = 0;
    const Vec2 ahead{1, 0};
    Steer(u, hip, now, 1.5, ahead);
    Steer(u, hip, now, 0.1, {});
    EXPECT_EQ(Steer(u, hip, now, BotUnstick::StuckSeconds - 0.1, ahead), ahead);
    hip = {0.3f, 0, 0.3f};
    EXPECT_NE(Steer(u, hip, now, 0.2, ahead), ahead);
}

}  // namespace
}  // namespace zb
