#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace zb {

/// A value in [minValue, maxValue] set by pressing or dragging along the slider's rectangle.
/// The fill rectangle is stretched from the start to the value; the handle sits at the value.
class Slider : public Component, public IPointerHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;    ///< anchors driven by the value
    Ref<RectTransform> handleRect;  ///< anchors driven by the value
    UiEvent<float> onValueChanged;

    float value() const { return _value; }
    /// Clamps (and rounds when wholeNumbers); notifies when it changed and `notify` is set.
    void SetValue(float v, bool notify = true);
    float normalizedValue() const;
    void SetNormalizedValue(float t, bool notify = true);

    void Start() override { UpdateVisuals(); }

    uint32_t HandledPointerEvents() const override { return Down | Drag; }
    void OnPointerDown(const PointerEventData& e) override { FromScreen(e.position); }
    void OnDrag(const PointerEventData& e) override { FromScreen(e.position); }

private:
    void FromScreen(Vec2 screen);
    void UpdateVisuals();
    float _value = 0;
};

}  // namespace zb
