#pragma once
#include <cstdint>
#include <optional>

#include "src/core/DateTime.h"

namespace zb {

class Prefs;

/// The stored state of the daily reward: the 0-based day the next claim pays ("currentStreak")
/// and the UTC instant of the last claim ("lastClaimedTime", "2026-12-25T10:00:00Z"), with the
/// rules of when a claim is due. All instants are UTC from the game clock.
class DailyRewardStreak {
public:
    enum class Due {
        Wait,       ///< less than a day since the last claim
        Open,       ///< a claim is due on the stored day
        OpenReset,  ///< more than the deadline since the last claim: back to day 1
    };

    struct Rules {
        int32_t maxStreakCount = 7;
        float claimCooldownHours = 24;
        float claimDeadlineHours = 48;
    };

    DailyRewardStreak(Prefs& prefs, Rules rules);

    /// The day index the next claim pays, 0 .. maxStreakCount-1 (a stored value out of that range
    /// is logged and reads as 0).
    int32_t CurrentStreak() const;
    void SetCurrentStreak(int32_t value);
    /// The last claim, if one is stored and readable.
    std::optional<DateTime> LastClaimTime() const;
    /// Writes the instant; nothing deletes the key.
    void SetLastClaimTime(const std::optional<DateTime>& utc);

    /// Whether the popup opens at `nowUtc`. Past the deadline the claim time is deleted and the
    /// streak set to day 1. A stored claim time in the future (the clock was set back) or one
    /// that cannot be read counts as a claim made now, and is rewritten so: the player waits at
    /// most a day and gets nothing free.
    Due Check(const DateTime& nowUtc);

    /// Records a claim at `nowUtc` (claim time and the next day, wrapping after the last) and
    /// returns the day index it pays. Call it before paying, so a crash cannot pay a day twice.
    int32_t Claim(const DateTime& nowUtc);

    static constexpr const char* kStreakKey = "currentStreak";
    static constexpr const char* kClaimTimeKey = "lastClaimedTime";

private:
    Prefs& _prefs;
    Rules _rules;
};

}  // namespace zb
