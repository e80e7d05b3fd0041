#pragma once
#include <cstdint>

namespace zb {

/// Global monetisation and difficulty switches. Nothing fetches them, so the built-in defaults
/// are the values in force. A real remote source must fill them before the first level is built
/// (wall colliders read `Suicide` once, when they are created).
class RemoteConfigs {
public:
    /// Non-zero: the interstitial is requested only on every second counted level completion.
    static inline int32_t InterEvery_2 = 0;
    /// 1: walls become pass-through triggers and a death zone below the hero kills it.
    static inline int32_t Suicide = 0;
    /// Non-zero: every skin price is doubled.
    static inline int32_t PriceX2 = 0;
    /// How the shop's free rewards grow per video (0 doubles, 1 adds the base, 2, 3).
    static inline int32_t ShopReward = 0;
    /// 1: in-scene advertising objects may be activated.
    static inline int32_t InSceneAds = 1;

    /// The remote-loading hook; fetches nothing.
    static void LoadRemotes();
    /// Restores the defaults (between tests).
    static void Reset();
};

}  // namespace zb
