/*
 * Gives coins the pool name that the base class requests in Awake.
 */
#include "src/gameplay/collectibles/Coin.h"

namespace zb {

void Coin::SetPoolName() {
    poolName = _poolName;
}

}  // namespace zb
