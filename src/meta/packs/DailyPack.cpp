/*
 * Decides when a once-a-day pack can be claimed, from a claimed flag and a stamp of the UTC time
 * at which it returns. Claim writes both; Available reads them through ReturnsAt and clears the
 * flag once that time has come.
 */
#include "src/meta/packs/DailyPack.h"

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "src/core/Clock.h"

namespace zb {

const DailyPack DailyPack::Coins{PrefKeys::DailyCoinsClaimed, PrefKeys::NextDayTime.key};
const DailyPack DailyPack::Gems{PrefKeys::DailyGemsClaimed, PrefKeys::NextDayGenTime.key};

DateTime DailyPack::NextMidnightUtc(const Clock& clock) {
    // The day ends at the player's local midnight but is stored in UTC: at UTC+3, any time today
    // gives 21:00 UTC of today's local date.
    const DateTime localMidnight = clock.Now().At(0, 0, 0).AddSeconds(24 * 60 * 60);
    return localMidnight.AddSeconds(-clock.utcOffsetSeconds());
}

std::optional<DateTime> DailyPack::ReturnsAt(Prefs& prefs, const Clock& clock) const {
    if (!claimed.GetFlag(prefs)) return std::nullopt;
    const std::string text = prefs.GetString(stampKey);
    if (auto at = DateTime::ParseIsoUtc(text)) return at;
    // An older stamp: the local "MM/dd/yyyy HH:mm:ss" of the claim day's 23:59:59.
    if (auto local = DateTime::ParseInvariant(text)) return local->AddSeconds(1 - clock.utcOffsetSeconds());
    // Claimed with no readable stamp: it returns at the coming midnight, which is written back.
    if (!text.empty())
        Log::Warning(std::string("Preferences: \"") + stampKey + "\" is not a time: \"" + text + "\"");
    // Writing the stamp back fixes the moment; otherwise each call would move it on to the next
    // midnight.
    const DateTime next = NextMidnightUtc(clock);
    prefs.SetString(stampKey, next.ToIsoUtc());
    return next;
}

bool DailyPack::Available(Prefs& prefs, const Clock& clock) const {
    const std::optional<DateTime> at = ReturnsAt(prefs, clock);
    if (!at) return true;
    if (clock.UtcNow() < *at) return false;
    claimed.SetFlag(prefs, false);
    return true;
}

void DailyPack::Claim(Prefs& prefs, const Clock& clock) const {
    // The stamp goes first, so the flag is not set before its return time exists.
    prefs.SetString(stampKey, NextMidnightUtc(clock).ToIsoUtc());
    claimed.SetFlag(prefs, true);
}

}  // namespace zb
