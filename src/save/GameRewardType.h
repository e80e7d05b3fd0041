/*
 * Tags a reward as an amount of currency or a skin.
 */
#pragma once
#include <cstdint>

namespace zb {

enum class GameRewardType : int32_t { Currency = 0, Skin = 1 };

}  // namespace zb
