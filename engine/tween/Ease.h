#pragma once
#include <cstdint>

namespace zb {

/// Shape of a tween's progress over its duration. The default of new tweens is OutQuad.
enum class Ease : uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InSine,
    OutSine,
    InOutSine,
    InCubic,
    OutCubic,
    InOutCubic,
    OutBack,
    InBack,
    InOutBack,
    OutElastic,
    OutBounce,
};

/// Eased progress for linear progress `t` in 0..1. Every ease maps 0 to 0 and 1 to 1; the Back and
/// Elastic eases overshoot in between.
float EaseValue(Ease ease, float t);

}  // namespace zb
