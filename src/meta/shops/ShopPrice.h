#pragma once
#include "src/core/RemoteConfigs.h"
#include "src/save/SkinData.h"

namespace zb {

/// What a skin costs in either shop: its catalogue price, doubled while the PriceX2 switch is on.
/// Shown, compared with the balance and charged alike.
inline double ShopPrice(const SkinData& skin) {
    return RemoteConfigs::PriceX2 != 0 ? skin.Price * 2 : skin.Price;
}

}  // namespace zb
