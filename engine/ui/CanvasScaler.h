#pragma once
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"

namespace zb {

/// How a root canvas's reference resolution is fitted to the screen.
enum class ScreenMatchMode {
    /// The reference always fits whole: the canvas is the reference grown along the screen's
    /// longer side (a tall phone gets more height, a tablet more width). What every screen uses.
    Expand,
    /// Blend (in log space) between matching the width (match 0) and the height (match 1).
    MatchWidthOrHeight,
};

/// Scales a root canvas so that its reference resolution fits the screen.
class CanvasScaler : public Component {
public:
    Vec2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0;  ///< MatchWidthOrHeight only: 0 width decides, 1 height decides

    /// Screen pixels per canvas unit for a screen of `screen` pixels.
    float ScaleFactor(Vec2 screen) const;
};

}  // namespace zb
