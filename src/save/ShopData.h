#pragma once
#include <string>

namespace zb {

/// The shop item pictures (sprite names).
struct ShopData {
    std::string WeaponBgUse;
    std::string WeaponBgUnused;
    std::string CoinActiveIcon;
    std::string CoinInactiveIcon;
    std::string GemActiveIcon;
    std::string GemInactiveIcon;
};

}  // namespace zb
