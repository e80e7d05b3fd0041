#pragma once
#include <cstdint>

namespace zb {

/// The payload-free events of the bus. Values are fixed (traces and tests name them).
enum class EventName : int32_t {
    LevelLoaded = 0,
    LevelStart = 1,
    LevelComplete = 2,
    LevelFail = 3,
    Reset = 4,
    EnemyDeath = 5,
    DestroyBox = 6,
    StartMiniGame = 7,
    PurchaseComplete = 8,
    UpdateWeaponSkin = 9,
    UpdateBodyFormSkin = 10,
    UpdateHatSkin = 11,
    UpdateMaterialSkin = 12,
    UpdateCurrency = 13,
    BuyNewSkin = 14,
};

inline constexpr int kEventNameCount = 15;

/// "LevelLoaded" etc., for traces and logs.
const char* ToString(EventName name);

}  // namespace zb
