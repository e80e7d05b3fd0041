#pragma once
#include <cstdint>
#include <string>

#include "src/save/SkinType.h"

namespace zb {

/// One catalogue skin. `ID` equals its index in the catalogue list and in the saved list.
struct SkinData {
    int32_t ID = 0;
    /// Coins in the skin shop, gems in the premium shop.
    double Price = 0.0;
    zb::SkinType SkinType = zb::SkinType::Weapon;
    /// Sprite name.
    std::string Icon;
    std::string Title;
};

}  // namespace zb
