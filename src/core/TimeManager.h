#pragma once
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "src/core/DateTime.h"

namespace zb {

class Prefs;
class Clock;

/// Counts down to the stored next-day time and marks the start of a new day. It never advances
/// "NextDayTime" itself; the daily pack timers write it.
class TimeManager : public Component {
public:
    static constexpr const char* IsNewDayKey = "isNewDay";
    static constexpr const char* NextDayTimeKey = "NextDayTime";

    int isNewDay() const;
    void SetIsNewDay(int value);
    /// The stored next-day time; a missing (or unreadable) one becomes today at 23:59:59 and is
    /// written back at once.
    DateTime NextDayTime();
    void SetNextDayTime(const DateTime& value);

    /// Restarts the countdown.
    void Start() override;
    /// Ticks once per scaled second until the next-day time, then sets "isNewDay" to 1.
    Routine ShowNextDayTime();

    /// What is left, as "HH:mm:ss" (hours of the day part); nothing displays it.
    const std::string& countdownText() const { return _countdownText; }

private:
    Prefs& prefs() const;
    const Clock& clock() const;

    RoutineHandle _countdown;
    std::string _countdownText;
};

}  // namespace zb
