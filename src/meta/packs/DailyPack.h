#pragma once
#include <cstdint>
#include <optional>

#include "src/core/DateTime.h"
#include "src/save/PrefKeys.h"

namespace zb {

class Clock;
class Prefs;

/// A pack claimable once a day: claiming stores the next local midnight (as a UTC instant) and
/// sets its claimed flag; the pack is available again from that instant on, measured against the
/// game clock (so a paused game or a closed app still comes back to it at midnight).
struct DailyPack {
    IntPref claimed;
    const char* stampKey;  ///< "NextDayTime", "NextDayGenTime"

    /// Whether it can be claimed now; clears the flag once its midnight has come.
    bool Available(Prefs& prefs, const Clock& clock) const;
    /// Records the claim (flag and the next midnight) before anything is paid.
    void Claim(Prefs& prefs, const Clock& clock) const;
    /// When a claimed pack returns (UTC); nothing when it is not claimed.
    std::optional<DateTime> ReturnsAt(Prefs& prefs, const Clock& clock) const;

    /// The first local midnight after `clock`'s now, as a UTC instant.
    static DateTime NextMidnightUtc(const Clock& clock);

    static const DailyPack Coins;
    static const DailyPack Gems;
};

}  // namespace zb
