/*
 * Turns a touch into a direction: a press places the background under the finger, drags update the
 * axes, and Release centres the stick. Each reading is taken relative to the background, so a
 * press moves it before FollowFinger runs.
 */
#include "engine/ui/Joystick.h"

#include <cmath>

#include "engine/scene/GameObject.h"

namespace zb {

void Joystick::Start() {
    // Release puts the background back here when showAtRest is set.
    if (RectTransform* bg = background.get()) _restPosition = bg->anchoredPosition;
    ShowBackground(false);
}

float Joystick::radius() const {
    const RectTransform* bg = background.get();
    if (!bg) return 0;
    return bg->rect().width * 0.5f * handleRange;
}

void Joystick::ShowBackground(bool shown) {
    if (RectTransform* bg = background.get()) bg->gameObject().SetActive((shown || showAtRest) && _visible);
}

void Joystick::SetInputEnabled(bool value) {
    if (_inputEnabled == value) return;
    _inputEnabled = value;
    // This release does not invoke onPointerUp, and lifting the finger later does nothing because
    // _pressed is already false.
    if (!value) Release();
}

void Joystick::SetVisible(bool value) {
    _visible = value;
    ShowBackground(_pressed);
}

void Joystick::OnPointerDown(const PointerEventData& e) {
    if (!_inputEnabled) return;
    _pressed = true;
    if (RectTransform* bg = background.get()) bg->SetScreenPosition(e.position);
    ShowBackground(true);
    FollowFinger(e.position);
    onPointerDown.Invoke(e);
}

void Joystick::OnDrag(const PointerEventData& e) {
    if (!_inputEnabled || !_pressed) return;
    FollowFinger(e.position);
}

void Joystick::OnPointerUp(const PointerEventData& e) {
    if (!_pressed) return;
    // Released first, so listeners already read zero axes.
    Release();
    onPointerUp.Invoke(e);
}

void Joystick::Release() {
    _pressed = false;
    _input = {};
    if (RectTransform* h = knob.get()) h->anchoredPosition = {};
    if (RectTransform* bg = background.get(); bg && showAtRest) bg->anchoredPosition = _restPosition;
    ShowBackground(false);
}

void Joystick::FollowFinger(Vec2 screen) {
    RectTransform* bg = background.get();
    float r = radius();
    if (!bg || r <= 0) {
        _input = {};
        return;
    }
    // Work in the background's own units so canvas scale and rotation do not matter.
    Vec2 local = bg->ScreenToLocal(screen);
    Vec2 centre = bg->rect().center();
    Vec2 offset = (local - centre) / r;
    float m = offset.Length();
    // With radius 100, a finger 150 to the right gives 1.5, cut to 1; the dead zone clears only
    // the axes, while the knob still moves.
    if (m > 1) offset = offset / m;
    _input = m < deadZone ? Vec2{} : offset;
    if (RectTransform* h = knob.get()) h->anchoredPosition = offset * r;
}

}  // namespace zb
