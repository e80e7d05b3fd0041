#pragma once
#include "engine/math/Color.h"

namespace zb {

/// Shapes a sky can draw along its horizon, far and near, hazed toward the horizon colour.
enum class SkySilhouette { None, Skyline, Isles, Peaks };

/// A gradient sky: `top` overhead, `horizon` at eye level, `bottom` straight down. `exponent`
/// narrows (above 1) or widens the horizon band. The sun glows where the main light comes from;
/// two rows of silhouettes (city blocks, islands or snowy peaks) stand on the horizon.
struct SkyMaterial {
    Color top{0.25f, 0.48f, 0.86f, 1.0f};
    Color horizon{0.80f, 0.90f, 1.0f, 1.0f};
    Color bottom{0.35f, 0.38f, 0.45f, 1.0f};
    float exponent = 1.0f;

    Color sun{1.0f, 0.94f, 0.8f, 1.0f};
    float sunStrength = 0.0f;  ///< 0: no sun drawn

    SkySilhouette silhouette = SkySilhouette::None;
    Color silhouetteNear{0.45f, 0.5f, 0.6f, 1.0f};
    Color silhouetteFar{0.65f, 0.72f, 0.82f, 1.0f};
    float silhouetteHeight = 0.08f;  ///< the tallest, as the sine of its elevation
    float silhouetteSeed = 1.0f;
};

}  // namespace zb
