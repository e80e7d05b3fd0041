#pragma once
#include <chrono>
#include <cstdint>

#include "src/core/DateTime.h"

namespace zb {

class Container;

/// The game's one source of time of day. It keeps UTC; local time is UTC plus a fixed offset
/// (the system's time zone at start). A fresh clock reads the system clock; once set it runs from
/// that instant, moved on by the frame clock it follows (real time in a window, 1/60 s per frame
/// headless) or by Advance() in tests. Nothing else reads the system clock.
class Clock {
public:
    /// On system time, with the system's time-zone offset.
    Clock();

    /// UTC now, to whole seconds.
    DateTime UtcNow() const;
    /// Local now: UtcNow() + utcOffsetSeconds().
    DateTime Now() const;
    /// UtcNow() as an instant, for the engine services that stamp files and events.
    std::chrono::system_clock::time_point UtcTimePoint() const;

    /// Starts the clock at a UTC instant (the --utc-now flag).
    void SetUtcNow(const DateTime& utc);
    /// Starts the clock at a local instant.
    void SetNow(const DateTime& local) { SetUtcNow(local.AddSeconds(-_utcOffset)); }
    /// Moves a set clock on (a fresh one is first set to the system's now).
    void Advance(int64_t seconds);
    /// From now on the clock also moves with `*seconds` (a frame clock, in seconds; must outlive
    /// the clock or be detached with nullptr).
    void Follow(const double* seconds);

    int64_t utcOffsetSeconds() const { return _utcOffset; }
    void SetUtcOffsetSeconds(int64_t seconds) { _utcOffset = seconds; }

    /// The system's UTC time, and its time zone's offset at that instant (what the app starts from).
    static DateTime SystemUtcNow();
    static int64_t SystemUtcOffsetSeconds(const DateTime& utc);

    /// The clock bound in `services`, else a clock on system time.
    static const Clock& From(const Container& services);

private:
    int64_t FollowedSeconds() const;

    bool _set = false;
    int64_t _start = 0;         // UTC seconds since 0001-01-01 at which the clock was set
    double _followedAtSet = 0;  // the followed frame clock when it was set
    const double* _followed = nullptr;
    int64_t _utcOffset;
};

}  // namespace zb
