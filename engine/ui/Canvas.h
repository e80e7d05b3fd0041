#pragma once
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCanvasCache.h"
#include "engine/ui/UiKind.h"
#include "engine/ui/UiProperty.h"

namespace zb {

class UiSystem;

/// The drawing switch of a widget tree: while this component is disabled nothing below it is drawn
/// or touched. A root canvas (no canvas above it) covers the whole screen, scaled by a
/// CanvasScaler on the same object when there is one; root canvases draw in ascending sortOrder.
/// A nested canvas draws with its parent unless `overrideSorting` gives it its own sortOrder.
class Canvas : public Component {
public:
    static constexpr uint32_t kKindBit = UiKind::Canvas;
    using KindOwner = Canvas;
    Canvas() {
        AddKindBits(kKindBit);
        ObserveSubtree();
    }
    UiLayoutProperty<int> sortOrder{this, 0};
    UiLayoutProperty<bool> overrideSorting{this, false};  ///< nested canvases only

    /// Registers with the UiSystem in world().services(), when one is bound.
    void Awake() override;

    bool isRootCanvas() const;
    /// Pixels of the screen this canvas covers (set by the UiSystem every frame).
    Vec2 screenSize() const { return _screenSize; }
    void SetScreenSize(Vec2 pixels) { _screenSize = pixels; }
    /// Screen pixels per canvas unit (1 without a CanvasScaler; a nested canvas uses its root's).
    float scaleFactor() const;
    /// The root canvas's own rectangle (canvas units) and canvas units → screen pixels.
    RectTransform::Layout rootLayout() const;
    /// Creation order, which breaks ties between equal sort orders.
    uint64_t order() const { return _order; }

    /// Something at or below this canvas changed where it sits (or whether it is there) since the
    /// tree walk last laid the canvas out.
    bool layoutDirty() const { return _layoutDirty; }
    /// Something at or below changed how it looks since the draw list was last built from it.
    bool contentDirty() const { return _contentDirty; }
    void ClearContentDirty() { _contentDirty = false; }
    void OnSubtreeChanged(SubtreeChange change) override;

private:
    friend class UiTree;
    Vec2 _screenSize{1080, 1920};
    uint64_t _order = 0;
    bool _layoutDirty = true;
    bool _contentDirty = true;
    UiCanvasCache _cache;  // the tree walk's memo of this canvas
};

}  // namespace zb
