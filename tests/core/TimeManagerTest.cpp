/*
 * Covers calendar dates and their text forms, the clock built on them, and the daily rollover that
 * reads the clock. The date tests need no world. The clock tests step frames and compare the time
 * of day, and the rollover tests bind a clock at a fixed evening time into the services, create
 * the component, let time run and then read both the component and the stored settings.
 */
#include <optional>
#include <string>
#include <vector>

#include "src/core/Clock.h"
#include "src/core/DateTime.h"
#include "src/core/TimeManager.h"
#include "tests/core/CoreWorld.h"

namespace zb {
namespace {

// Reading is looser than writing: one-digit months, days and hours are accepted but written back
// with two digits. The year needs four digits, and text after the seconds makes the whole parse
// fail.
TEST(DateTimeTest, InvariantTextRoundTripsAndRejectsMalformedOrImpossibleDates) {
    struct Case {
        const char* text;
        std::optional<std::string> normalised;
    };
    const std::vector<Case> cases = {
        {"03/05/2026 23:59:59", "03/05/2026 23:59:59"},
        {"3/5/2026 1:02:03", "03/05/2026 01:02:03"},
        {"02/29/2024 00:00:00", "02/29/2024 00:00:00"},
        {"02/29/2025 00:00:00", std::nullopt},
        {"13/01/2026 00:00:00", std::nullopt},
        {"01/01/2026 24:00:00", std::nullopt},
        {"01/01/26 10:00:00", std::nullopt},
        {"01/01/2026 10:00:00 PM", std::nullopt},
        {"01/01/2026", std::nullopt},
        {"", std::nullopt},
        {"garbage", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto d = DateTime::ParseInvariant(c.text);
        // Has to be an ASSERT: past this line both values are present or both are missing, so
        // dereferencing the expected text below is valid.
        ASSERT_EQ(d.has_value(), c.normalised.has_value());
        if (d) {
            EXPECT_EQ(d->ToInvariantString(), *c.normalised);
        }
    }
}

TEST(DateTimeTest, SecondArithmeticCrossesDaysMonthsAndLeapYears) {
    struct Case {
        DateTime from;
        int64_t seconds;
        DateTime to;
    };
    // The year 2000 is a leap year because it divides by 400, so one second before 1 March is 29
    // February. In the last row, 30 days lead from 15 June to 15 July, and 3661 seconds add
    // 1:01:01.
    const std::vector<Case> cases = {
        {{2024, 2, 28, 23, 59, 59}, 1, {2024, 2, 29, 0, 0, 0}},
        {{2025, 2, 28, 23, 59, 59}, 1, {2025, 3, 1, 0, 0, 0}},
        {{2025, 12, 31, 23, 59, 59}, 1, {2026, 1, 1, 0, 0, 0}},
        {{2000, 3, 1, 0, 0, 0}, -1, {2000, 2, 29, 23, 59, 59}},
        {{1, 1, 1, 0, 0, 0}, 86400 * 365, {2, 1, 1, 0, 0, 0}},
        {{2026, 6, 15, 12, 0, 0}, 86400 * 30 + 3661, {2026, 7, 15, 13, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.ToInvariantString());
        EXPECT_EQ(c.from.AddSeconds(c.seconds), c.to);
        EXPECT_EQ(c.to.ToSeconds() - c.from.ToSeconds(), c.seconds);
    }
    // Seconds are counted from the start of year 1 and not from 1970, so these values must not be
    // mixed with Unix times.
    EXPECT_EQ((DateTime{1, 1, 1, 0, 0, 0}.ToSeconds()), 0);
}

// Here one shape is accepted: full-width fields, the T between date and time, and a closing Z. An
// offset such as +01:00 is refused and not converted to UTC.
TEST(DateTimeTest, IsoUtcTextRoundTripsAndRejectsEverythingElse) {
    EXPECT_EQ((DateTime{2026, 12, 25, 10, 0, 0}.ToIsoUtc()), "2026-12-25T10:00:00Z");
    EXPECT_EQ((DateTime{1, 2, 3, 4, 5, 6}.ToIsoUtc()), "0001-02-03T04:05:06Z");
    EXPECT_EQ(DateTime::ParseIsoUtc("2024-02-29T23:59:59Z"), (DateTime{2024, 2, 29, 23, 59, 59}));
    for (const char* bad : {"2025-02-29T00:00:00Z", "2026-12-25T10:00:00", "2026-12-25 10:00:00Z",
                            "2026-12-25T10:00:00+01:00", "2026-1-25T10:00:00Z", "2026-12-25T24:00:00Z",
                            "12/25/2026 10:00:00", "", "2026-12-25T10:00:00Zjunk"})
        EXPECT_FALSE(DateTime::ParseIsoUtc(bad).has_value()) << bad;
}

using ClockTest = CoreWorld;

TEST_F(ClockTest, TheClockRunsFromItsStartWithTheFrameClockItFollows) {
    Clock clock;
    // Five hours behind UTC keeps the two readings apart: 23:59:58 in UTC is 18:59:58 in Now().
    clock.SetUtcOffsetSeconds(-5 * 3600);
    // The clock holds a pointer to the running counter, so the counter has to live for as long as
    // the clock follows it.
    clock.Follow(&world.time().unscaledTime);
    Frames(30);  // time before the clock was set does not count
    clock.SetUtcNow({2026, 12, 31, 23, 59, 58});
    EXPECT_EQ(clock.Now(), (DateTime{2026, 12, 31, 18, 59, 58}));
    Seconds(1.0f);
    EXPECT_EQ(clock.UtcNow(), (DateTime{2026, 12, 31, 23, 59, 59}));
    Seconds(1.0f);
    EXPECT_EQ(clock.UtcNow(), (DateTime{2027, 1, 1, 0, 0, 0}));  // a year boundary, in UTC
    EXPECT_EQ(clock.Now(), (DateTime{2026, 12, 31, 19, 0, 0}));  // still the old year locally
    clock.Advance(86400);
    EXPECT_EQ(clock.UtcNow(), (DateTime{2027, 1, 2, 0, 0, 0}));
    // A scaled-down game (slow motion) does not slow the time of day.
    world.time().timeScale = 0.3f;
    // At a scale of 0.3 three real seconds are only 0.9 of game time, yet the clock has to move on
    // by the full three.
    Seconds(3.0f);
    EXPECT_EQ(clock.UtcNow(), (DateTime{2027, 1, 2, 0, 0, 3}));

    // Bound in the services, it is the one every feature reads.
    world.services().Bind(clock);
    EXPECT_EQ(&Clock::From(world.services()), &clock);
    // Ends the link, so the clock no longer holds a pointer into the world's time.
    clock.Follow(nullptr);
}

class TimeManagerTest : public CoreWorld {
protected:
    Clock clock;
    Scene& scene = world.CreateScene("Bootstrap");

    TimeManagerTest() {
        world.services().Bind(clock);
        // Two seconds before 23:59:59, so the rollover tests get there in two steps of one second.
        // The clock is bound ahead of this, before a test can create the component.
        clock.SetNow({2026, 3, 5, 23, 59, 57});
    }
    TimeManager& Create() { return scene.CreateGameObject("TimeManager").AddComponent<TimeManager>(); }
};

TEST_F(TimeManagerTest, MissingNextDayTimeBecomesTheEndOfTodayAndTheRolloverMarksANewDay) {
    // The flag reads as 1 when nothing is stored, so it has to be 0 first for the change to show.
    prefs.SetInt("isNewDay", 0);
    TimeManager& tm = Create();
    Frames(1);  // Start
    EXPECT_EQ(prefs.GetString("NextDayTime"), "03/05/2026 23:59:59");
    Seconds(1.0f);
    EXPECT_EQ(tm.countdownText(), "00:00:01");
    EXPECT_EQ(tm.isNewDay(), 0);
    // The stored target is 23:59:59, so the flag flips when the countdown reaches zero at that
    // second, not at midnight one second later.
    Seconds(1.0f);
    EXPECT_EQ(tm.countdownText(), "00:00:00");
    EXPECT_EQ(tm.isNewDay(), 1);
}

TEST_F(TimeManagerTest, NextDayTimeInThePastMarksANewDayAtOnce) {
    prefs.SetInt("isNewDay", 0);
    prefs.SetString("NextDayTime", "03/04/2026 23:59:59");
    TimeManager& tm = Create();
    // One frame is enough for a target already in the past; no full second of countdown has to go
    // by.
    Frames(1);
    EXPECT_EQ(tm.isNewDay(), 1);
    EXPECT_EQ(prefs.GetString("NextDayTime"), "03/04/2026 23:59:59");  // never advanced here
}

TEST_F(TimeManagerTest, CountdownShowsTheHoursOfTheDayPart) {
    TimeManager& tm = Create();
    // The target is 1 day and 2:03:05 away. After one second 1 day and 2:03:04 remain, and the
    // text leaves out the day.
    tm.SetNextDayTime(clock.Now().AddSeconds(86400 + 2 * 3600 + 3 * 60 + 5));
    Frames(1);
    Seconds(1.0f);
    EXPECT_EQ(tm.countdownText(), "02:03:04");
}

TEST_F(TimeManagerTest, UnreadableNextDayTimeIsReplacedByTheEndOfToday) {
    prefs.SetString("NextDayTime", "not a date");
    TimeManager& tm = Create();
    // No frame has run, so the bad text is replaced by creation or by this read, and the new value
    // is stored as well as returned.
    EXPECT_EQ(tm.NextDayTime(), (DateTime{2026, 3, 5, 23, 59, 59}));
    EXPECT_EQ(prefs.GetString("NextDayTime"), "03/05/2026 23:59:59");
}

TEST_F(TimeManagerTest, IsNewDayDefaultsToOne) {
    TimeManager& tm = Create();
    // With nothing stored, the day counts as new.
    EXPECT_EQ(tm.isNewDay(), 1);
    tm.SetIsNewDay(0);
    EXPECT_EQ(prefs.GetInt("isNewDay", -1), 0);
}

}  // namespace
}  // namespace zb
