#pragma once
#include <vector>

#include "src/save/GameSaveData.h"
#include "src/save/SkinDataSave.h"
#include "src/save/SkinType.h"

namespace zb {

/// The saved states of one type inside a record (what a purchase marks owned).
inline std::vector<SkinDataSave>& SkinListOf(GameSaveData& data, SkinType type) {
    switch (type) {
        case SkinType::BodyForm:
            return data.BodyFormDataSaves;
        case SkinType::Hat:
            return data.HatDataSaves;
        case SkinType::Material:
            return data.MaterialDataSaves;
        case SkinType::Weapon:
            break;
    }
    return data.WeaponDataSaves;
}

/// Marks a locked skin owned in a record; the purchase's record step.
inline void MarkOwned(GameSaveData& data, SkinType type, int id) {
    for (SkinDataSave& s : SkinListOf(data, type))
        if (s.SkinID == id && s.SkinState == SkinState::Lock) s.SetState(SkinState::Unlock);
}

}  // namespace zb
