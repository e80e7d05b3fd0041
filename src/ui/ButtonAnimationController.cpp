/*
 * Scales a button's content down and back as the pointer presses, leaves, returns and lifts. Awake
 * fills the empty references and hooks the four pointer events; each handler checks that the
 * button is interactable, then hands a target scale to AnimateTo. The _pressed flag links the
 * handlers: down sets it, up clears it and exit leaves it set, so a finger sliding back in shrinks
 * the content again.
 */
#include "src/ui/ButtonAnimationController.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"

namespace zb {

void ButtonAnimationController::Awake() {
    if (!button) button = gameObject().GetComponent<zb::Button>();
    if (!content) content = &gameObject();
    if (!button) return;
    button->onPointerDown.AddListener([this](const PointerEventData&) { OnPointerDown(); });
    button->onPointerUp.AddListener([this](const PointerEventData&) { OnPointerUp(); });
    button->onPointerEnter.AddListener([this](const PointerEventData&) { OnPointerEnter(); });
    button->onPointerExit.AddListener([this](const PointerEventData&) { OnPointerExit(); });
}

bool ButtonAnimationController::Interactable() const {
    return button && button->IsInteractable();
}

void ButtonAnimationController::OnPointerDown() {
    if (!Interactable()) return;
    _pressed = true;
    AnimateTo(pressedScale);
}

void ButtonAnimationController::OnPointerUp() {
    if (!Interactable()) return;
    _pressed = false;
    AnimateTo(normalScale);
}

void ButtonAnimationController::OnPointerEnter() {
    // The finger slid back onto the button it pressed.
    if (!Interactable() || !_pressed) return;
    AnimateTo(pressedScale);
}

void ButtonAnimationController::OnPointerExit() {
    if (!Interactable()) return;
    AnimateTo(normalScale);
}

// Ends the previous tween first, so a quick tap doesn't leave two tweens writing the same scale.
// Without a TweenManager the scale jumps to its target.
void ButtonAnimationController::AnimateTo(const Vec3& scale) {
    pressedAnimation.Kill(false);
    if (!content) return;
    if (auto* tweens = world().services().TryResolve<TweenManager>())
        pressedAnimation = tweens->Scale(*content, scale, animationDuration);
    else
        content->transform().localScale = scale;
}

}  // namespace zb
