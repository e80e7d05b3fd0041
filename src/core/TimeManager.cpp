/*
 * Turns the stored next-day time into a countdown in whole seconds and raises the new-day flag
 * when it runs out. Start stops the countdown it began earlier, so that two do not tick side by
 * side. The remaining time is taken from the clock once and then counted down by waits, so a
 * changed clock or stored time takes effect at the next Start.
 */
#include "src/core/TimeManager.h"

#include <cstdio>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/World.h"
#include "src/core/Clock.h"

namespace zb {

Prefs& TimeManager::prefs() const {
    return world().services().Resolve<Prefs>();
}
const Clock& TimeManager::clock() const {
    return Clock::From(world().services());
}

int TimeManager::isNewDay() const {
    return prefs().GetInt(IsNewDayKey, 1);
}
void TimeManager::SetIsNewDay(int value) {
    prefs().SetInt(IsNewDayKey, value);
}

DateTime TimeManager::NextDayTime() {
    Prefs& p = prefs();
    if (p.HasKey(NextDayTimeKey)) {
        std::string text = p.GetString(NextDayTimeKey);
        if (auto stored = DateTime::ParseInvariant(text)) return *stored;
        Log::Warning("NextDayTime: unreadable \"" + text + "\", using today's end");
    }
    DateTime endOfToday = clock().Now().At(23, 59, 59);
    SetNextDayTime(endOfToday);
    return endOfToday;
}

void TimeManager::SetNextDayTime(const DateTime& value) {
    prefs().SetString(NextDayTimeKey, value.ToInvariantString());
}

void TimeManager::Start() {
    StopRoutine(_countdown);
    _countdown = StartRoutine(ShowNextDayTime());
}

Routine TimeManager::ShowNextDayTime() {
    DateTime next = NextDayTime();
    // Zero or less skips the loop and sets the flag at once.
    int64_t seconds = next.ToSeconds() - clock().Now().ToSeconds();
    while (seconds > 0) {
        co_await Wait(1.0f);
        --seconds;
        char buf[16];
        // Hours wrap at 24, so 90000 seconds, or 25 hours, read 01:00:00.
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", static_cast<int>(seconds / 3600 % 24),
                      static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
        _countdownText = buf;
    }
    SetIsNewDay(1);
}

}  // namespace zb
