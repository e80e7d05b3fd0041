#pragma once
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace zb {

/// A sprite (or plain colour) drawn over the rectangle: stretched (Simple), nine-sliced with fixed
/// corners (Sliced), or partly filled (Filled: horizontal, vertical or a 360° sweep).
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    UiContentProperty<Sprite> sprite{this, {}};
    UiContentProperty<Type> type{this, Type::Simple};
    UiContentProperty<FillMethod> fillMethod{this, FillMethod::Horizontal};
    UiContentProperty<int> fillOrigin{this, 0};  ///< Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top;
                                                 ///< Radial360: 0 bottom, 1 right, 2 top, 3 left
    UiContentProperty<float> fillAmount{this, 1};       ///< 0..1
    UiContentProperty<bool> fillClockwise{this, true};  ///< Radial360 only
    UiContentProperty<bool> preserveAspect{
        this, false};  ///< Simple only: fit the sprite's aspect inside the rectangle
    UiContentProperty<float> pixelsPerUnitMultiplier{this,
                                                     1};  ///< Sliced: canvas units per sprite border pixel

    void PopulateMesh(UiMeshBuilder& builder, const UiRect& rect, const Context& context) override;
    /// Sets size to the sprite's pixel size.
    void SetNativeSize();

private:
    void Simple(UiMeshBuilder& b, const UiRect& r, Color c) const;
    void Sliced(UiMeshBuilder& b, const UiRect& r, Color c) const;
    void Filled(UiMeshBuilder& b, const UiRect& r, Color c) const;
    Vec2 UvAt(const UiRect& r, Vec2 p) const;
};

}  // namespace zb
