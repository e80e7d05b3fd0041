#pragma once

namespace zb {

/// The shape of a volume fade over its duration.
enum class FadeCurve {
    Linear,
    OutQuad,  ///< fast then slow; the tween library's default ease
};

/// Progress 0..1 of a fade at time fraction t (clamped).
inline float EvaluateFade(FadeCurve curve, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return curve == FadeCurve::Linear ? t : 1.0f - (1.0f - t) * (1.0f - t);
}

}  // namespace zb
