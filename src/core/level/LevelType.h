#pragma once
#include <cstdint>

namespace zb {

/// The kind of a level, read by the reward screens and the HUD.
enum class LevelType : int32_t {
    BaseLevel = 0,
    BonusLevelWithCoins = 1,
    PinkBoss = 2,
    GreenBoss = 3,
    PurpleBoss = 4,
    BossLevel = 5,
    BonusLevelWithGems = 6,
};

}  // namespace zb
