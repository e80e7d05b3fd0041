#pragma once
#include "engine/math/Color.h"

namespace zb {

/// A gradient sky: `top` overhead, `horizon` at eye level, `bottom` straight down. `exponent`
/// narrows (above 1) or widens the horizon band.
struct SkyMaterial {
    Color top{0.25f, 0.48f, 0.86f, 1.0f};
    Color horizon{0.80f, 0.90f, 1.0f, 1.0f};
    Color bottom{0.35f, 0.38f, 0.45f, 1.0f};
    float exponent = 1.0f;
};

}  // namespace zb
