#pragma once
#include "engine/scene/Ref.h"

namespace zb {

class BotFinger;
class BotScreens;
class DailyRewardScreen;
class World;

/// The bot at the daily reward popup: it claims the day, takes the multiplier when the video
/// button is up, and otherwise closes the popup once it can, so play goes on.
class BotDaily {
public:
    explicit BotDaily(World& world) : _world(world) {}

    /// Taps at most one button; true when it did.
    bool Step(BotScreens& screens, BotFinger& finger);
    /// The popup is up: the level waits (it closes by itself after a claim, or by its close
    /// button three seconds after one).
    bool Pending();

private:
    World& _world;
    Ref<DailyRewardScreen> _popup;
};

}  // namespace zb
