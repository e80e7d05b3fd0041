/*
 * Builds the drag hint and animates its finger each frame until one touch has travelled far
 * enough, then deactivates the whole object.
 */
#include "src/ui/hud/MoveHint.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/IconSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/ui/kit/UiFactory.h"

namespace zb {

MoveHint& MoveHint::Build(UiFactory& ui, Transform& parent) {
    const UiTheme& theme = ui.theme();
    RectTransform& root = ui.Node("MoveHint", parent, UiFactory::kBottom, {0, 260}, {800, 260});
    Transform& r = root.transform();
    ui.Term("Caption", r, UiFactory::kTop, {0, -40}, {800, 90}, "DRAG TO MOVE", theme.headingSize,
            theme.text);
    // The arrows are centred 90 units beyond the finger's furthest swing: 120 + 90 = 210 either
    // side.
    ui.Picture("ArrowLeft", r, UiFactory::kCentre, {-FingerSwing - 90, -20}, {70, 70},
               IconSprites::kArrowLeft, {1, 1, 1, 0.8f});
    ui.Picture("ArrowRight", r, UiFactory::kCentre, {FingerSwing + 90, -20}, {70, 70},
               IconSprites::kArrowRight, {1, 1, 1, 0.8f});
    Image& finger = ui.Picture("Finger", r, UiFactory::kCentre, {0, -40}, {130, 130}, IconSprites::kFinger);
    auto& hint = root.gameObject().AddComponent<MoveHint>();
    hint.finger = &finger.rectTransform();
    return hint;
}

void MoveHint::Update() {
    if (_dragged) return;
    if (const Input* in = world().services().TryResolve<Input>()) {
        if (in->touchDown()) _downAt = in->touchPosition();
        // The distance is the straight line from the touch-down point, not the path length: from
        // (100, 100) to (124, 132) is exactly 40 and counts, while a wiggle that stays nearby does
        // not.
        if (in->touchHeld() && (in->touchPosition() - _downAt).Length() >= DragPixels) {
            _dragged = true;
            gameObject().SetActive(false);
            return;
        }
    }
    // Unscaled time keeps the finger moving when game time is slowed or stopped. At 3 radians a
    // second one full swing takes about 2.1 seconds.
    _swing += world().time().unscaledDeltaTime;
    if (RectTransform* f = finger.get())
        f->anchoredPosition = {FingerSwing * std::sin(_swing * 3.0f), f->anchoredPosition().y};
}

}  // namespace zb
