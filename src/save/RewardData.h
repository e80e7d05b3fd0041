#pragma once
#include "src/save/GameRewardType.h"

namespace zb {

/// Base of the reward descriptions (daily rewards, skin progression).
struct RewardData {
    virtual ~RewardData() = default;
    virtual zb::GameRewardType GetGameRewardType() const = 0;
};

}  // namespace zb
