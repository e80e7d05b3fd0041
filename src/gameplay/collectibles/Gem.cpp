/*
 * Supplies the gem's pool name to the `poolName` member it inherits.
 */
#include "src/gameplay/collectibles/Gem.h"

namespace zb {

void Gem::SetPoolName() {
    poolName = _poolName;
}

}  // namespace zb
