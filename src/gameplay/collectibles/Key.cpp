/*
 * Supplies the key's pool name to the `poolName` member it inherits.
 */
#include "src/gameplay/collectibles/Key.h"

namespace zb {

void Key::SetPoolName() {
    poolName = _poolName;
}

}  // namespace zb
