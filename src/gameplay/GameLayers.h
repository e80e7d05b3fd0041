#pragma once
#include <cstdint>

namespace zb {

/// The physics layers the game's objects are put on. Platforms, walls and scenery stay on the
/// default layer, which is what items and props treat as ground.
namespace GameLayers {
constexpr int Ground = 0;
constexpr int Hero = 8;         ///< the hero's limbs and weapon
constexpr int Enemy = 9;        ///< enemy limbs
constexpr int Item = 10;        ///< coins, gems, keys
constexpr int Projectile = 11;  ///< bullets, bombs, pumpkins
constexpr int Prop = 12;        ///< boxes and their pieces

constexpr uint32_t Mask(int layer) {
    return 1u << layer;
}
/// Whether bit `layer` of `mask` is set.
constexpr bool InMask(uint32_t mask, int layer) {
    return layer >= 0 && layer < 32 && (mask & Mask(layer)) != 0;
}
}  // namespace GameLayers

}  // namespace zb
