#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiKind.h"
#include "engine/ui/UiRect.h"

namespace zb {

class Font;
class RectTransform;
class UiMeshBuilder;

/// Base of everything the UI draws (images, texts). A graphic fills its RectTransform's
/// rectangle; it can be hit by touches when `raycastTarget` is set.
class Graphic : public Component {
public:
    /// What a graphic may need while it builds its triangles.
    struct Context {
        float scaleFactor = 1;  ///< screen pixels per canvas unit (text rasterises at this density)
        Font* defaultFont = nullptr;
    };

    Color color = Color::White();
    bool raycastTarget = true;
    /// Multiplies `color`; controls (button states) set it so `color` stays the author's.
    Color tint = Color::White();

    Graphic() { AddKindBits(UiKind::Graphic); }
    void Awake() override;

    RectTransform& rectTransform() const;
    Color drawColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }

    /// Adds this graphic's triangles for `rect` (local units); the builder already holds the
    /// local → screen transform, clip and group alpha.
    virtual void PopulateMesh(UiMeshBuilder& builder, const UiRect& rect, const Context& context) = 0;
    /// Whether a local point hits this graphic (its rectangle by default).
    virtual bool RaycastLocal(Vec2 local, const UiRect& rect) const { return rect.Contains(local); }
};

}  // namespace zb
