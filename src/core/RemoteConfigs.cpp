/*
 * Puts five global switches back to their defaults, which must match the header's initial values.
 */
#include "src/core/RemoteConfigs.h"

namespace zb {

void RemoteConfigs::LoadRemotes() {}

void RemoteConfigs::Reset() {
    InterEvery_2 = 0;
    Suicide = 0;
    PriceX2 = 0;
    ShopReward = 0;
    InSceneAds = 1;
}

}  // namespace zb
