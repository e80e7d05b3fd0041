/*
 * Turns pointer events into button callbacks, asking IsInteractable afresh each time. The handlers
 * keep `_pressed` and `_inside` even where no callback fires, and LateUpdate derives the tint from
 * them.
 */
#include "engine/ui/Button.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace zb {

void Button::Awake() {
    if (!targetGraphic) targetGraphic = Ref<Graphic>(gameObject().GetComponent<Graphic>());
}

bool Button::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        // Read through the kind bits: this runs for every button every frame and must not allocate.
        for (auto& c : t->gameObject().components()) {
            if (!(c->kindBits() & UiKind::CanvasGroup) || c->IsDestroyed() || !c->enabled()) continue;
            // The cast relies on the kind bit that CanvasGroup's constructor sets.
            const auto* g = static_cast<const CanvasGroup*>(c.get());
            if (!g->interactable) return false;
            // Reached only after this group's own switch has passed; groups further up are then
            // not consulted.
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::LateUpdate() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    // Disabled wins over pressed, and leaving the button while holding it shows the normal tint
    // until the pointer returns.
    g->tint = !IsInteractable() ? disabledTint : (_pressed && _inside ? pressedTint : normalTint);
}

void Button::OnPointerDown(const PointerEventData& e) {
    if (!IsInteractable()) return;
    _pressed = true;
    _inside = true;
    onPointerDown.Invoke(e);
}

void Button::OnPointerUp(const PointerEventData& e) {
    bool was = _pressed;
    // Cleared before the checks, so a button disabled during a press does not stay pressed.
    _pressed = false;
    if (!IsInteractable() || !was) return;
    onPointerUp.Invoke(e);
}

void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

void Button::OnPointerEnter(const PointerEventData& e) {
    _inside = true;
    if (IsInteractable()) onPointerEnter.Invoke(e);
}

void Button::OnPointerExit(const PointerEventData& e) {
    _inside = false;
    if (IsInteractable()) onPointerExit.Invoke(e);
}

}  // namespace zb
