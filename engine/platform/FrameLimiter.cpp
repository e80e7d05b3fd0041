#include "engine/platform/FrameLimiter.h"

#include <thread>

namespace zb {

float FrameLimiter::WaitForNextFrame(int fps) {
    using clock = std::chrono::steady_clock;
    auto now = clock::now();
    if (!_started) {
        _started = true;
        _due = _last = now;
        return 0.0f;
    }
    if (fps > 0) {
        auto slice = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
        _due += slice;
        if (now < _due) {
            std::this_thread::sleep_until(_due);
            now = clock::now();
        } else if (now - _due > slice) {
            // After a long stall start afresh instead of rushing frames to catch up.
            _due = now;
        }
    }
    float dt = std::chrono::duration<float>(now - _last).count();
    _last = now;
    return dt;
}

}  // namespace zb
