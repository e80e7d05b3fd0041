#pragma once
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/UiEvent.h"

namespace zb {

/// A pressable control. A click is a press and release on the same button while it is
/// interactable (its own flag and every CanvasGroup above it). The pointer callbacks fire only
/// while it is interactable too. Its target graphic is tinted for the pressed and disabled looks.
class Button : public Component, public IPointerHandler {
public:
    bool interactable = true;
    UiEvent<> onClick;
    UiEvent<const PointerEventData&> onPointerDown, onPointerUp, onPointerEnter, onPointerExit;

    Ref<Graphic> targetGraphic;  ///< set at Awake to a graphic on the same object when empty
    Color normalTint = Color::White();
    Color pressedTint{0.82f, 0.82f, 0.82f, 1};
    Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    /// Own flag, active and enabled, and no CanvasGroup above says otherwise.
    bool IsInteractable() const;
    bool pressed() const { return _pressed; }
    /// Invokes onClick as a tap would (when interactable).
    void Press();

    void Awake() override;
    void LateUpdate() override;

    uint32_t HandledPointerEvents() const override { return Down | Up | Click | Enter | Exit; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;

private:
    bool _pressed = false;
    bool _inside = false;
};

}  // namespace zb
