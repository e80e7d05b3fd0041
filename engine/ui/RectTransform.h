#pragma once
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiAffine.h"
#include "engine/ui/UiKind.h"
#include "engine/ui/UiProperty.h"
#include "engine/ui/UiRect.h"

namespace zb {

class Canvas;

/// The layout of a UI object inside its parent's rectangle, in canvas units (the 1080×1920
/// reference space scaled to the screen by the root canvas). Anchors are fractions of the parent
/// rectangle; the object's own origin is its pivot; scale and the z rotation are the object's
/// Transform localScale (x, y) and localRotation (about z), so transform tweens animate widgets.
///
/// Size = (anchorMax − anchorMin) × parent size + sizeDelta. The pivot sits at
/// anchoredPosition from the anchor reference point (the anchors' box interpolated by the pivot).
class RectTransform : public Component {
public:
    static constexpr uint32_t kKindBit = UiKind::RectTransform;
    using KindOwner = RectTransform;
    RectTransform() { AddKindBits(kKindBit); }
    UiLayoutProperty<Vec2> anchorMin{this, {0.5f, 0.5f}};
    UiLayoutProperty<Vec2> anchorMax{this, {0.5f, 0.5f}};
    UiLayoutProperty<Vec2> pivot{this, {0.5f, 0.5f}};
    UiLayoutProperty<Vec2> anchoredPosition{this, {}};
    UiLayoutProperty<Vec2> sizeDelta{this, {100, 100}};

    /// Result of laying this rectangle out in a parent rectangle (parent's local units).
    struct Layout {
        UiRect rect;             ///< in this object's local units (origin at the pivot)
        UiAffine localToParent;  ///< this object's local units → parent's local units
    };
    Layout ComputeLayout(const UiRect& parentRect) const;

    /// The rectangle in local units (origin at the pivot), laid out against the current parents.
    UiRect rect() const;
    /// Local units → screen pixels (origin bottom-left), through every parent up to the canvas.
    UiAffine localToScreen() const;
    /// Screen pixel → local units (for touches and joysticks).
    Vec2 ScreenToLocal(Vec2 screen) const { return localToScreen().Inverse().Apply(screen); }
    /// True when the screen pixel lies on this rectangle.
    bool ContainsScreenPoint(Vec2 screen) const { return rect().Contains(ScreenToLocal(screen)); }
    /// Screen pixel position of the pivot.
    Vec2 screenPosition() const { return localToScreen().Apply({0, 0}); }

    /// Anchors and offsets set so the rectangle fills its parent, inset by `inset` on each side.
    void Stretch(float inset = 0);
    /// Moves the pivot to a point given in the parent's local units (anchors unchanged).
    void SetPositionInParent(Vec2 parentLocal);
    /// Moves the pivot to a screen pixel (anchors unchanged).
    void SetScreenPosition(Vec2 screen);

    /// Z rotation in degrees, read from and written to the Transform.
    float rotation() const;
    void SetRotation(float degrees);
    Vec2 scale() const;
    void SetScale(Vec2 s);

    /// The nearest canvas on this object or above it (nullptr outside any canvas).
    Canvas* canvas() const;

private:
    friend class Canvas;
    /// Parent rectangle and parent local → screen, walking up to the root canvas.
    void ParentSpace(UiRect& parentRect, UiAffine& parentToScreen) const;
};

}  // namespace zb
