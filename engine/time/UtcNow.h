#pragma once
#include <chrono>
#include <functional>

namespace zb {

/// Reads the time of day as a UTC instant. The app hands engine services the game's clock through
/// one, so what they stamp (a file kept aside, a statistics event) reads the game's time, pinned
/// by --utc-now, and not the system clock behind the game's back. Empty: the system clock.
using UtcNow = std::function<std::chrono::system_clock::time_point()>;

inline std::chrono::system_clock::time_point ReadUtcNow(const UtcNow& now) {
    return now ? now() : std::chrono::system_clock::now();
}

}  // namespace zb
