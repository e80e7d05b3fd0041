#pragma once
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"

namespace zb {

/// A widget that gently swells and shrinks for ever, to draw the eye to it.
class Pulsation : public Component {
public:
    float amplitude = 1.07f;  ///< peak scale, as a factor of the rest scale (clear of the caption below)
    float period = 0.5f;      ///< scaled seconds from rest to peak

    void Awake() override;
    /// From the rest scale, pulsing again.
    void Restart();
    /// Stopped at the rest scale.
    void Rewind();
    bool pulsing() const { return _tween.IsActive(); }

private:
    Vec3 _rest{1, 1, 1};
    TweenHandle _tween;
};

}  // namespace zb
