/*
 * Finds a game controller with rumble through SDL, keeps it open for the object's lifetime and
 * plays each haptic kind as a timed burst on its two motors. Create starts the SDL controller
 * subsystem and passes it, with the open pad, to the object it returns. The destructor closes the
 * pad and then releases the subsystem.
 */
#include "engine/haptics/SdlRumbleDevice.h"

#include <SDL.h>

namespace zb {

struct SdlRumbleDevice::Impl {
    SDL_GameController* pad = nullptr;
};

SdlRumbleDevice::SdlRumbleDevice(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

SdlRumbleDevice::~SdlRumbleDevice() {
    if (_impl && _impl->pad) {
        SDL_GameControllerClose(_impl->pad);
        // SDL counts subsystem starts, so this undoes only the one made in Create.
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

std::unique_ptr<SdlRumbleDevice> SdlRumbleDevice::Create() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* pad = SDL_GameControllerOpen(i);
        if (!pad) continue;
        if (SDL_GameControllerHasRumble(pad)) {
            auto impl = std::make_unique<Impl>();
            impl->pad = pad;
            // The constructor is private, so make_unique cannot reach it.
            return std::unique_ptr<SdlRumbleDevice>(new SdlRumbleDevice(std::move(impl)));
        }
        // Only the returned pad gets an owner; one without rumble must be closed here.
        SDL_GameControllerClose(pad);
    }
    // No object will exist to release the subsystem, so it is done here.
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    return nullptr;
}

SdlRumbleDevice::Burst SdlRumbleDevice::BurstFor(HapticKind kind) {
    switch (kind) {
        case HapticKind::Selection:
            return {0.0f, 0.35f, 20};
        case HapticKind::Success:
            return {0.3f, 0.6f, 90};
        case HapticKind::Warning:
            return {0.5f, 0.5f, 120};
        case HapticKind::Failure:
            return {0.8f, 0.4f, 200};
        case HapticKind::LightImpact:
            return {0.15f, 0.3f, 25};
        case HapticKind::MediumImpact:
            return {0.4f, 0.4f, 40};
        case HapticKind::HeavyImpact:
            return {0.9f, 0.5f, 60};
        case HapticKind::RigidImpact:
            return {0.2f, 0.9f, 30};
        case HapticKind::SoftImpact:
            return {0.5f, 0.1f, 45};
        case HapticKind::None:
            // Zero milliseconds, which Pulse skips.
            return {};
    }
    return {};
}

void SdlRumbleDevice::Pulse(HapticKind kind) {
    Burst b = BurstFor(kind);
    if (!_impl || !_impl->pad || b.milliseconds <= 0) return;
    // SDL takes strengths as 0..65535, so Selection's 0.35 becomes 22937. A new rumble replaces
    // one still running.
    SDL_GameControllerRumble(_impl->pad, static_cast<Uint16>(b.low * 65535.0f),
                             static_cast<Uint16>(b.high * 65535.0f), static_cast<Uint32>(b.milliseconds));
}

}  // namespace zb
