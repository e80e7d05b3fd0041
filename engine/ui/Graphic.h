#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiKind.h"
#include "engine/ui/UiProperty.h"
#include "engine/ui/UiRect.h"

namespace zb {

class Font;
class RectTransform;
class UiMeshBuilder;

/// Base of everything the UI draws (images, texts). A graphic fills its RectTransform's
/// rectangle; it can be hit by touches when `raycastTarget` is set.
class Graphic : public Component {
public:
    static constexpr uint32_t kKindBit = UiKind::Graphic;
    using KindOwner = Graphic;
    /// What a graphic may need while it builds its triangles.
    struct Context {
        float scaleFactor = 1;  ///< screen pixels per canvas unit (text rasterises at this density)
        Font* defaultFont = nullptr;
    };

    UiContentProperty<Color> color{this, Color::White()};
    UiLayoutProperty<bool> raycastTarget{this, true};
    /// Multiplies `color`; controls (button states) set it so `color` stays the author's.
    UiContentProperty<Color> tint{this, Color::White()};

    Graphic() { AddKindBits(kKindBit); }
    void Awake() override;

    RectTransform& rectTransform() const;
    Color drawColor() const {
        const Color &c = color, &t = tint;
        return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
    }

    /// Adds this graphic's triangles for `rect` (local units); the builder already holds the
    /// local → screen transform, clip and group alpha.
    virtual void PopulateMesh(UiMeshBuilder& builder, const UiRect& rect, const Context& context) = 0;
    /// Whether a local point hits this graphic (its rectangle by default).
    virtual bool RaycastLocal(Vec2 local, const UiRect& rect) const { return rect.Contains(local); }
};

}  // namespace zb
