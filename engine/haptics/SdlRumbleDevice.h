#pragma once
#include <memory>

#include "engine/haptics/IHapticsDevice.h"

namespace zb {

/// Desktop haptics: the first game controller with rumble, each kind a short burst of the two
/// motors. Create() returns nullptr when no such pad is plugged in.
class SdlRumbleDevice : public IHapticsDevice {
public:
    static std::unique_ptr<SdlRumbleDevice> Create();
    ~SdlRumbleDevice() override;

    void Pulse(HapticKind kind) override;

    /// Motor strengths (0..1, low and high frequency) and length of each kind's burst.
    struct Burst {
        float low = 0, high = 0;
        int milliseconds = 0;
    };
    static Burst BurstFor(HapticKind kind);

private:
    struct Impl;
    explicit SdlRumbleDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

}  // namespace zb
