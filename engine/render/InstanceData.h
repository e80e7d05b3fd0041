#pragma once
#include "engine/math/Color.h"
#include "engine/math/Mat4.h"

namespace zb {

/// Per-instance values of a mesh batch, laid out as the GPU reads them.
struct InstanceData {
    Mat4 model;    ///< object → world
    Color tint{};  ///< multiplies the material colour; the outline colour in the outline pass
    Color highlight{0, 0, 0,
                    0};  ///< flash colour (rgb) and amount (a); in the outline pass r is the width in metres
};
static_assert(sizeof(InstanceData) == 24 * sizeof(float), "instance data must stay tightly packed");

}  // namespace zb
