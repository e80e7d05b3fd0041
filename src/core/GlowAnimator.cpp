#include "src/core/GlowAnimator.h"

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace zb {

void GlowAnimator::Update() {
    if (!active) return;
    if (rotate) transform().Rotate(rotationSpeed);
    if (scale) {
        // Ping-pong: turn once the value has left [0, 1], so it overshoots by at most one step.
        if (scaleInterpolationValue > 1) scaleIncreasing = false;
        if (scaleInterpolationValue < 0) scaleIncreasing = true;
        const float step = time().deltaTime * scaleSpeed;
        scaleInterpolationValue += scaleIncreasing ? step : -step;
        transform().localScale = Vec3::Lerp(minScale, maxScale, scaleInterpolationValue);
    }
}

}  // namespace zb
