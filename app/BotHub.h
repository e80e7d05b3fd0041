#pragma once
#include "engine/scene/Ref.h"

namespace zb {

class BotFinger;
class BotScreens;
class MainMenuScreen;
class World;

/// The bot in the main menu: it presses the button a tutorial points at (the joystick is locked
/// until then, so it must never wait for it).
class BotHub {
public:
    explicit BotHub(World& world) : _world(world) {}

    /// Taps at most one button; true when it did.
    bool Step(BotScreens& screens, BotFinger& finger);

private:
    World& _world;
    Ref<MainMenuScreen> _menu;
};

}  // namespace zb
