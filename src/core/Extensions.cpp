/*
 * Finds a mask's highest set bit by counting right shifts: 256 gives 8.
 */
#include "src/core/Extensions.h"

namespace zb {

int Extensions::ToLayer(int bitmask) {
    if (bitmask <= 0) return 31;
    int result = 0;
    while (bitmask > 1) {
        bitmask >>= 1;
        ++result;
    }
    return result;
}

}  // namespace zb
