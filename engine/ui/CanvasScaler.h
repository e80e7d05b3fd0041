#pragma once
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"

namespace zb {

/// Scales a root canvas so that its reference resolution fits the screen: the scale factor
/// blends (in log space) between matching the width (match 0) and the height (match 1).
class CanvasScaler : public Component {
public:
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;  ///< 0: width decides, 1: height decides

    /// Screen pixels per canvas unit for a screen of `screen` pixels.
    float ScaleFactor(Vec2 screen) const;
};

}  // namespace zb
