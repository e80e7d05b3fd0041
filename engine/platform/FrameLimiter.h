#pragma once
#include <chrono>

namespace zb {

/// Holds a frame rate by sleeping out the rest of each frame's time slice.
class FrameLimiter {
public:
    /// Waits until 1/fps seconds after the previous frame's due time (fps ≤ 0: no wait) and
    /// returns the real seconds since the previous call (0 on the first call).
    float WaitForNextFrame(int fps);

private:
    std::chrono::steady_clock::time_point _due{};
    std::chrono::steady_clock::time_point _last{};
    bool _started = false;
};

}  // namespace zb
