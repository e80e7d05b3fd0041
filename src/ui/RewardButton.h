#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zb {

class Button;

/// A video-reward button that screens with a timed reward switch on and off. Its countdown
/// (the reward button timer) joins it with the daily rewards.
class RewardButton : public Component {
public:
    Ref<zb::Button> Button;
};

}  // namespace zb
