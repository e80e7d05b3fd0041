#pragma once
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace zb {

/// A floating on-screen stick. Its object is the touch pad (a RectTransform with a raycast-target
/// graphic, usually the whole screen, drawn below the other widgets). Where the finger lands the
/// background appears; the handle follows the finger, clamped to the background's radius; the
/// axes are the handle offset over that radius, each in [−1, 1]. On release the axes return to 0
/// and the background hides. Its touches count as the game's, not the UI's.
///
/// Two switches: input (SetInputEnabled: off ignores touches and centres the stick) and
/// visibility (SetVisible: off hides background and handle, the stick still works).
class Joystick : public Component, public IPointerHandler {
public:
    Ref<RectTransform> background;  ///< a child of this object; its half width is the radius
    Ref<RectTransform> knob;        ///< the handle, a child of the background
    float handleRange = 1;          ///< radius multiplier
    float deadZone = 0;             ///< magnitudes below this read as 0
    /// Keep the background visible where it was laid out while no finger is down (and return it
    /// there on release) instead of hiding it.
    bool showAtRest = false;
    UiEvent<const PointerEventData&> onPointerDown, onPointerUp;

    float Horizontal() const { return _input.x; }
    float Vertical() const { return _input.y; }
    Vec2 Direction() const { return _input; }
    bool pressed() const { return _pressed; }

    void SetInputEnabled(bool value);
    bool inputEnabled() const { return _inputEnabled; }
    void SetVisible(bool value);
    bool visible() const { return _visible; }
    /// Radius in canvas units (background half width × handleRange).
    float radius() const;

    void Start() override;

    uint32_t HandledPointerEvents() const override { return Down | Up | Drag; }
    bool IsGameTouchArea() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override { OnDrag(e); }
    void OnDrag(const PointerEventData& e) override;

protected:
    void Release();
    void FollowFinger(Vec2 screen);
    void ShowBackground(bool shown);

private:
    Vec2 _restPosition{};
    Vec2 _input{};
    bool _pressed = false;
    bool _inputEnabled = true;
    bool _visible = true;
};

}  // namespace zb
