#pragma once
#include <cstdint>
#include <optional>

#include "src/save/RewardData.h"
#include "src/save/SkinType.h"

namespace zb {

/// A reward of one skin of a kind; the skin is chosen at run time.
struct SkinRewardData : RewardData {
    zb::SkinType SkinType = zb::SkinType::Weapon;
    /// The id of the chosen skin, filled at run time. Kept by id rather than as a pointer into the
    /// save record, whose lists a reset or reload replaces.
    std::optional<int32_t> SkinID;
    zb::GameRewardType gameRewardType = zb::GameRewardType::Skin;

    zb::GameRewardType GetGameRewardType() const override { return gameRewardType; }
};

}  // namespace zb
