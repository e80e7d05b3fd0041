#pragma once
#include <memory>

#include "engine/haptics/HapticKind.h"
#include "engine/haptics/IHapticsDevice.h"
#include "engine/memory/BoundedHistory.h"

namespace zb {

/// The haptics service bound in world().services(): one global on/off switch and a pulse per
/// request. Every delivered pulse is recorded (bounded history), so headless runs and tests see
/// what would have been felt; with a device (desktop: a rumble pad, when one is plugged in) it is
/// also felt. While switched off, requests are counted but nothing is delivered.
class Haptics {
public:
    struct Pulse {
        HapticKind kind = HapticKind::None;
        double time = 0;  ///< the clock given to SetClock, seconds
    };
    static constexpr size_t kHistory = 1024;

    explicit Haptics(std::unique_ptr<IHapticsDevice> device = nullptr);
    ~Haptics();

    void SetHapticsActive(bool on) { _active = on; }
    bool hapticsActive() const { return _active; }

    /// Delivers one pulse of `kind` when active (None delivers nothing). Returns whether it was.
    bool Play(HapticKind kind);

    const BoundedHistory<Pulse>& pulses() const { return _pulses; }
    size_t deliveredCount() const { return _delivered; }
    size_t suppressedCount() const { return _suppressed; }
    void ClearRecord();

    /// A clock (seconds) to stamp pulses with; nullptr stamps 0.
    void SetClock(const double* seconds) { _clock = seconds; }
    bool hasDevice() const { return _device != nullptr; }

private:
    std::unique_ptr<IHapticsDevice> _device;
    bool _active = true;
    BoundedHistory<Pulse> _pulses{kHistory};
    size_t _delivered = 0, _suppressed = 0;
    const double* _clock = nullptr;
};

}  // namespace zb
