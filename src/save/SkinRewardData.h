#pragma once
#include "src/save/RewardData.h"
#include "src/save/SkinDataSave.h"
#include "src/save/SkinType.h"

namespace zb {

/// A reward of one skin of a kind; the skin is chosen at run time.
struct SkinRewardData : RewardData {
    zb::SkinType SkinType = zb::SkinType::Weapon;
    /// The saved entry of the chosen skin (owned by the save record), filled at run time.
    zb::SkinDataSave* SkinDataSave = nullptr;
    zb::GameRewardType gameRewardType = zb::GameRewardType::Skin;

    zb::GameRewardType GetGameRewardType() const override { return gameRewardType; }
};

}  // namespace zb
