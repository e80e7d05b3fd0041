#pragma once
#include "engine/math/Insets.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"

namespace zb {

class RectTransform;

/// Keeps its rectangle on the part of the screen nothing covers: it fills its parent (a
/// full-screen rectangle, such as a root canvas) less the screen's safe-area insets. The UiSystem
/// applies it before every layout, so a notch, a resize or a rotation is followed the same frame.
/// Widgets anchored to its edges stay clear of the notch; backgrounds that should reach the
/// screen's edges go beside it, not under it.
class SafeArea : public Component {
public:
    /// Registers with the UiSystem in world().services(), when one is bound.
    void Awake() override;

    /// Sets the rectangle for insets given in screen pixels, where one canvas unit is
    /// `scaleFactor` pixels. Insets larger than the screen leave an empty rectangle, never a
    /// negative one.
    void Apply(Insets pixels, float scaleFactor, Vec2 screenPixels);
};

}  // namespace zb
