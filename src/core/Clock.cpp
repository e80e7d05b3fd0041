/*
 * Turns either the system clock or a set start instant plus elapsed frame time into UTC and local
 * time. Once the clock is set, UtcNow() adds the whole seconds the followed source has moved since
 * then, and Now() shifts that by the offset.
 */
#include "src/core/Clock.h"

#include <cmath>
#include <ctime>

#include "engine/inject/Container.h"

namespace zb {
namespace {

constexpr int64_t kUnixEpoch = 719162LL * 86400;  // 1970-01-01 in seconds since 0001-01-01

}  // namespace

Clock::Clock() : _utcOffset(SystemUtcOffsetSeconds(SystemUtcNow())) {}

DateTime Clock::SystemUtcNow() {
    return DateTime::FromSeconds(kUnixEpoch + int64_t(std::time(nullptr)));
}

int64_t Clock::SystemUtcOffsetSeconds(const DateTime& utc) {
    const std::time_t t = static_cast<std::time_t>(utc.ToSeconds() - kUnixEpoch);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return 0;
    return int64_t(tm.tm_gmtoff);
}

int64_t Clock::FollowedSeconds() const {
    // Elapsed time is floored: a source at 10.5 when set and 12.4 now gives 1 second.
    return _followed ? int64_t(std::floor(*_followed - _followedAtSet)) : 0;
}

DateTime Clock::UtcNow() const {
    if (!_set) return SystemUtcNow();
    return DateTime::FromSeconds(_start + FollowedSeconds());
}

DateTime Clock::Now() const {
    return UtcNow().AddSeconds(_utcOffset);
}

std::chrono::system_clock::time_point Clock::UtcTimePoint() const {
    return std::chrono::system_clock::time_point(std::chrono::seconds(UtcNow().ToSeconds() - kUnixEpoch));
}

void Clock::SetUtcNow(const DateTime& utc) {
    _set = true;
    _start = utc.ToSeconds();
    _followedAtSet = _followed ? *_followed : 0;
}

void Clock::Advance(int64_t seconds) {
    if (!_set) SetUtcNow(SystemUtcNow());
    _start += seconds;
}

void Clock::Follow(const double* seconds) {
    // Keep the instant shown now; only later movement of the new source counts.
    const DateTime now = UtcNow();
    // Must come before SetUtcNow(), which takes the new source's current reading as its base, so
    // elapsed time restarts at 0.
    _followed = seconds;
    if (_set) SetUtcNow(now);
}

const Clock& Clock::From(const Container& services) {
    static const Clock system;
    // With no clock bound, callers share one static clock.
    const Clock* bound = services.TryResolve<Clock>();
    return bound ? *bound : system;
}

}  // namespace zb
