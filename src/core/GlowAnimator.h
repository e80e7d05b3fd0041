#pragma once
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

namespace zb {

/// Spins and pulses a glow sprite while enabled.
class GlowAnimator : public Component {
public:
    bool rotate = true;
    Vec3 rotationSpeed{0, 0, 1};  ///< degrees per frame, about the object's own axes
    bool scale = true;
    Vec3 minScale{1, 1, 1};
    Vec3 maxScale{1, 1, 1};
    float scaleSpeed = 0.1f;  ///< blend units per scaled second
    float scaleInterpolationValue = 0;
    bool scaleIncreasing = true;
    bool active = false;

    void OnEnable() override { active = true; }
    void OnDisable() override { active = false; }
    void Update() override;
};

}  // namespace zb
