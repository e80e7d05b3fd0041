#pragma once
#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"

namespace zb {

/// The appear animation of a HUD badge: every time the badge is switched on it springs up from
/// small with a little wobble. With a hold time it then shrinks away and switches itself off.
class BadgePop : public Component {
public:
    float startScale = 0.2f;
    float popSeconds = 0.35f;    ///< scaled
    float wobbleDegrees = 9.0f;  ///< about the screen's depth axis
    /// Seconds shown at full size after the pop before it shrinks away; 0 keeps the badge until
    /// someone hides it.
    float holdSeconds = 0.0f;
    float shrinkSeconds = 0.22f;

    void OnEnable() override;
    void OnDisable() override;

private:
    TweenHandle _animation;
};

}  // namespace zb
