/*
 * Stores one 32-bit row per layer, where bit b of row a tells whether the two collide.
 */
#include "engine/physics/LayerMatrix.h"

namespace zb {

LayerMatrix::LayerMatrix() {
    _rows.fill(0xFFFFFFFFu);
}

void LayerMatrix::SetCollision(int a, int b, bool collide) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
    if (collide) {
        // Both halves are written to keep the matrix symmetric: layers 2 and 5 set bit 5 of row 2
        // and bit 2 of row 5.
        _rows[a] |= 1u << b;
        _rows[b] |= 1u << a;
    } else {
        _rows[a] &= ~(1u << b);
        _rows[b] &= ~(1u << a);
    }
}

bool LayerMatrix::Collides(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return (_rows[a] >> b) & 1u;
}

uint32_t LayerMatrix::MaskOf(int layer) const {
    if (layer < 0 || layer >= kLayerCount) return 0;
    return _rows[layer];
}

}  // namespace zb
