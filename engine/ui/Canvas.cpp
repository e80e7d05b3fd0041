/*
 * Registers a canvas with the UI system, notes changes below it and maps canvas units to screen
 * pixels. Nested canvases take their scale from the topmost one.
 */
#include "engine/ui/Canvas.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiSystem.h"

namespace zb {

void Canvas::Awake() {
    static uint64_t counter = 0;
    _order = ++counter;
    if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
    // The system holds canvases weakly and drops destroyed ones itself: no unregistering.
    if (auto* system = world().services().TryResolve<UiSystem>()) {
        _screenSize = system->screenSize();
        system->RegisterCanvas(*this);
    }
}

void Canvas::OnSubtreeChanged(SubtreeChange change) {
    // A layout change also marks the content dirty; other changes leave the layout valid.
    if (change == SubtreeChange::Layout) _layoutDirty = true;
    _contentDirty = true;
}

bool Canvas::isRootCanvas() const {
    for (Transform* p = transform().parent(); p; p = p->parent())
        if (p->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

float Canvas::scaleFactor() const {
    const Canvas* root = this;
    // The walk does not stop at the first match, so `root` ends as the topmost canvas.
    for (Transform* p = transform().parent(); p; p = p->parent())
        if (Canvas* c = p->gameObject().GetComponent<Canvas>()) root = c;
    const CanvasScaler* scaler = root->gameObject().GetComponent<CanvasScaler>();
    return scaler ? scaler->ScaleFactor(root->_screenSize) : 1.0f;
}

RectTransform::Layout Canvas::rootLayout() const {
    float s = scaleFactor();
    Vec2 size = _screenSize / s;
    Vec2 pivot{0.5f, 0.5f};
    if (auto* rt = gameObject().GetComponent<RectTransform>()) pivot = rt->pivot();
    RectTransform::Layout out;
    // The rectangle is measured from the pivot. On a 1080 pixel wide screen at scale 2 the width
    // is 540 units, and a centred pivot puts the left edge at -270, which maps to -270 * 2 + 540 =
    // 0.
    out.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    out.localToParent =
        UiAffine::Translate({pivot.x * _screenSize.x, pivot.y * _screenSize.y}) * UiAffine::Scale({s, s});
    return out;
}

}  // namespace zb
