#pragma once
#include "engine/haptics/HapticKind.h"

namespace zb {

/// Something that can be felt: a phone's vibrator, a game pad's rumble motors.
class IHapticsDevice {
public:
    virtual ~IHapticsDevice() = default;
    virtual void Pulse(HapticKind kind) = 0;
};

}  // namespace zb
