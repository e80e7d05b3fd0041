/*
 * Keeps the daily streak in two preferences, a day index and the time of the last claim. Check
 * weighs the stored time against now and also writes: it restamps a time it cannot use and clears
 * an expired streak. Claim does not ask whether a claim is due, so the caller has to go by Check
 * first.
 */
#include "src/meta/daily/DailyRewardStreak.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"

namespace zb {

DailyRewardStreak::DailyRewardStreak(Prefs& prefs, Rules rules) : _prefs(prefs), _rules(rules) {
    // A minimum of 1 keeps the modulo in Claim from dividing by zero.
    _rules.maxStreakCount = std::max(1, _rules.maxStreakCount);
}

int32_t DailyRewardStreak::CurrentStreak() const {
    const int32_t value = _prefs.GetInt(kStreakKey, 0);
    if (value < 0 || value >= _rules.maxStreakCount) {
        Log::Warning("daily reward: preference \"" + std::string(kStreakKey) + "\" = " + std::to_string(value) +
                     " is outside 0.." + std::to_string(_rules.maxStreakCount - 1) + "; day 1 is offered");
        return 0;
    }
    return value;
}

void DailyRewardStreak::SetCurrentStreak(int32_t value) { _prefs.SetInt(kStreakKey, value); }

std::optional<DateTime> DailyRewardStreak::LastClaimTime() const {
    if (!_prefs.HasKey(kClaimTimeKey)) return std::nullopt;
    return DateTime::ParseIsoUtc(_prefs.GetString(kClaimTimeKey));
}

// Passing an empty optional removes the key, and Check then answers Open.
void DailyRewardStreak::SetLastClaimTime(const std::optional<DateTime>& utc) {
    if (utc)
        _prefs.SetString(kClaimTimeKey, utc->ToIsoUtc());
    else
        _prefs.DeleteKey(kClaimTimeKey);
}

DailyRewardStreak::Due DailyRewardStreak::Check(const DateTime& nowUtc) {
    if (!_prefs.HasKey(kClaimTimeKey)) return Due::Open;
    std::optional<DateTime> last = LastClaimTime();
    if (!last) {
        Log::Warning("daily reward: preference \"" + std::string(kClaimTimeKey) + "\" = \"" +
                     _prefs.GetString(kClaimTimeKey) + "\" is not a UTC time; it counts as a claim made now");
        SetLastClaimTime(nowUtc);
        return Due::Wait;
    }
    if (*last > nowUtc) {
        Log::Warning("daily reward: the last claim (" + last->ToIsoUtc() + ") is after now (" + nowUtc.ToIsoUtc() +
                     "); it counts as a claim made now");
        SetLastClaimTime(nowUtc);
        return Due::Wait;
    }
    // Both limits are open to the player: with 24 and 48, exactly 24 hours gives Open, exactly 48
    // still gives Open, and one second more gives OpenReset.
    const double hours = double(nowUtc.ToSeconds() - last->ToSeconds()) / 3600.0;
    if (hours > _rules.claimDeadlineHours) {
        SetLastClaimTime(std::nullopt);
        SetCurrentStreak(0);
        return Due::OpenReset;
    }
    if (hours < _rules.claimCooldownHours) return Due::Wait;
    return Due::Open;
}

int32_t DailyRewardStreak::Claim(const DateTime& nowUtc) {
    const int32_t day = CurrentStreak();
    SetLastClaimTime(nowUtc);
    // With seven days, a claim on index 6 pays day 6 and stores 0.
    SetCurrentStreak((day + 1) % _rules.maxStreakCount);
    return day;
}

}  // namespace zb
