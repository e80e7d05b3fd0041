#include "src/core/Clock.h"

#include <ctime>

#include "engine/inject/Container.h"

namespace zb {

DateTime Clock::Now() const {
    if (_pinned) return *_pinned;
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
            tm.tm_hour,        tm.tm_min,     tm.tm_sec < 59 ? tm.tm_sec : 59};  // a leap second reads as :59
}

void Clock::Advance(int64_t seconds) {
    _pinned = Now().AddSeconds(seconds);
}

const Clock& Clock::From(const Container& services) {
    static const Clock system;
    const Clock* bound = services.TryResolve<Clock>();
    return bound ? *bound : system;
}

}  // namespace zb
