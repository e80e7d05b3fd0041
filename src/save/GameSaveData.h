#pragma once
#include <cstdint>
#include <vector>

#include "src/save/BaseSaveData.h"
#include "src/save/CurrencyData.h"
#include "src/save/MetaDataSave.h"
#include "src/save/SkinDataSave.h"

namespace zb {

/// The progress record, written as SaveData.json. The field order is the file's key order.
struct GameSaveData : BaseSaveData {
    int32_t TutorialLevel = 0;
    int32_t StartingLevel = 0;
    /// Current level counting from 0; the player sees OverallLevel + 1.
    int32_t OverallLevel = 0;
    std::vector<CurrencyData> Currencies;
    int32_t KeysForChests = 0;
    std::vector<SkinDataSave> WeaponDataSaves;
    std::vector<SkinDataSave> BodyFormDataSaves;
    std::vector<SkinDataSave> HatDataSaves;
    /// Shop materials, then the fortune wheel's.
    std::vector<SkinDataSave> MaterialDataSaves;
    int32_t CurrentWeaponID = 0;
    int32_t CurrentBodyFormID = 0;
    /// Stays 0 while no hat is worn.
    int32_t CurrentHatID = 0;
    int32_t CurrentMaterialID = 0;
    std::vector<MetaDataSave> MetaDataSaves;
    double CoinsIncomeValuePerMin = 0.0;
    double GemsIncomeValuePerMin = 0.0;
    double AccumulatedCoins = 0.0;
    double AccumulatedGems = 0.0;

    bool operator==(const GameSaveData&) const = default;
};

}  // namespace zb
