#pragma once
#include <optional>

#include "src/core/DateTime.h"

namespace zb {

class Container;

/// Local wall-clock time, the one source of "now" for the day clocks. Reads the system clock
/// unless pinned (tests pin and advance it).
class Clock {
public:
    DateTime Now() const;
    void SetNow(const DateTime& now) { _pinned = now; }
    void Advance(int64_t seconds);
    void UseSystemTime() { _pinned.reset(); }

    /// The clock bound in `services`, else the system clock.
    static const Clock& From(const Container& services);

private:
    std::optional<DateTime> _pinned;
};

}  // namespace zb
