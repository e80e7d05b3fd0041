#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/prefs/Prefs.h"
#include "src/core/DateTime.h"
#include "src/meta/daily/DailyRewardStreak.h"

namespace zb {
namespace {

DateTime At(const char* iso) { return *DateTime::ParseIsoUtc(iso); }

struct StreakFixture : ::testing::Test {
    Prefs prefs;
    DailyRewardStreak streak{prefs, {}};
};

// A claim at 10:00 UTC, then a check some time later.
TEST_F(StreakFixture, CooldownAndDeadlineAroundAClaim) {
    using Due = DailyRewardStreak::Due;
    const struct {
        const char* check;
        Due due;
    } cases[] = {
        {"2026-12-25T10:00:00Z", Due::Wait},       // the same instant
        {"2026-12-26T09:59:00Z", Due::Wait},       // a minute short of a day
        {"2026-12-26T10:00:00Z", Due::Open},       // exactly a day
        {"2026-12-27T10:00:00Z", Due::Open},       // exactly two days still keeps the streak
        {"2026-12-27T10:00:01Z", Due::OpenReset},  // past two days: back to day 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.check);
        prefs.DeleteAll();
        streak.SetCurrentStreak(2);
        EXPECT_EQ(streak.Claim(At("2026-12-25T10:00:00Z")), 2);
        EXPECT_EQ(prefs.GetString("lastClaimedTime"), "2026-12-25T10:00:00Z");
        EXPECT_EQ(streak.Check(At(c.check)), c.due);
        EXPECT_EQ(streak.CurrentStreak(), c.due == Due::OpenReset ? 0 : 3);
        EXPECT_EQ(prefs.HasKey("lastClaimedTime"), c.due != Due::OpenReset);
    }
}

TEST_F(StreakFixture, NoClaimYetOpensOnDayOneAndTheLastDayWrapsToDayOne) {
    EXPECT_EQ(streak.Check(At("2026-12-25T10:00:00Z")), DailyRewardStreak::Due::Open);
    EXPECT_EQ(streak.CurrentStreak(), 0);
    streak.SetCurrentStreak(6);
    EXPECT_EQ(streak.Claim(At("2026-12-25T10:00:00Z")), 6);
    EXPECT_EQ(prefs.GetInt("currentStreak"), 0);
}

// A clock set back, or a stored time that cannot be read, counts as a claim made now: nothing is
// due for a day, and then the next day is.
TEST_F(StreakFixture, AClaimTimeInTheFutureOrUnreadableCountsAsAClaimMadeNow) {
    for (const char* stored : {"2027-03-01T08:00:00Z", "12/25/2026 10:00:00", "garbage"}) {
        SCOPED_TRACE(stored);
        prefs.SetString("lastClaimedTime", stored);
        streak.SetCurrentStreak(3);
        const DateTime now = At("2026-12-25T10:00:00Z");
        EXPECT_EQ(streak.Check(now), DailyRewardStreak::Due::Wait);
        EXPECT_EQ(prefs.GetString("lastClaimedTime"), "2026-12-25T10:00:00Z");
        EXPECT_EQ(streak.Check(now.AddSeconds(23 * 3600)), DailyRewardStreak::Due::Wait);
        EXPECT_EQ(streak.Check(now.AddSeconds(24 * 3600)), DailyRewardStreak::Due::Open);
        EXPECT_EQ(streak.CurrentStreak(), 3);
    }
}

TEST_F(StreakFixture, AStoredStreakOutsideTheWeekOffersDayOne) {
    for (int bad : {-1, 7, 900}) {
        prefs.SetInt("currentStreak", bad);
        EXPECT_EQ(streak.CurrentStreak(), 0) << bad;
    }
}

}  // namespace
}  // namespace zb
