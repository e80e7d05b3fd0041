#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zb {

class Button;
class RewardButtonTimer;

/// A video-reward button with its multiplier countdown; the screens that offer a timed reward
/// (the daily reward) switch the button on and off and read the countdown.
class RewardButton : public Component {
public:
    Ref<zb::Button> Button;
    Ref<RewardButtonTimer> Timer;
};

}  // namespace zb
