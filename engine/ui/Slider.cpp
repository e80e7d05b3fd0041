/*
 * Keeps one value and mirrors it in the anchors of the fill and the handle. Touches go through
 * FromScreen(), which turns a screen position into a fraction, then through SetNormalizedValue()
 * to SetValue(), where clamping, rounding, redrawing and notifying take place.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"

namespace zb {

float Slider::normalizedValue() const {
    // Equal limits would divide by zero, so they give 0. Swapped limits work too: from 10 to 0,
    // the value 8 is at 0.2.
    return maxValue == minValue ? 0.0f : std::clamp((_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetValue(float v, bool notify) {
    // std::clamp needs its bounds in order, while minValue may be the larger one.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    bool changed = v != _value;
    _value = v;
    // Runs before the event, so listeners find the fill and handle already in place.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(_value);
}

void Slider::SetNormalizedValue(float t, bool notify) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f), notify);
}

void Slider::FromScreen(Vec2 screen) {
    if (!interactable) return;
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    UiRect r = rt->rect();
    Vec2 p = rt->ScreenToLocal(screen);
    float t = 0;
    switch (direction) {
        case Direction::LeftToRight:
            // r.x is the left edge measured from the pivot: with width 200 and a centred pivot, a
            // touch at 50 gives (50 + 100) / 200 = 0.75.
            t = r.width > 0 ? (p.x - r.x) / r.width : 0;
            break;
        case Direction::RightToLeft:
            t = r.width > 0 ? 1 - (p.x - r.x) / r.width : 0;
            break;
        case Direction::BottomToTop:
            t = r.height > 0 ? (p.y - r.y) / r.height : 0;
            break;
        case Direction::TopToBottom:
            t = r.height > 0 ? 1 - (p.y - r.y) / r.height : 0;
            break;
    }
    SetNormalizedValue(t);
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = horizontal ? 0 : 1;
    // Changes the anchor along the slider's axis only; the other axis keeps what the layout set.
    auto set = [axis](UiLayoutProperty<Vec2>& p, float x) {
        Vec2 v = p;
        (axis == 0 ? v.x : v.y) = x;
        p = v;
    };
    // At 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed, with the handle at 0.3 or 0.7.
    if (RectTransform* f = fillRect.get()) {
        set(f->anchorMin, reversed ? 1 - t : 0);
        set(f->anchorMax, reversed ? 1 : t);
    }
    if (RectTransform* h = handleRect.get()) {
        float at = reversed ? 1 - t : t;
        set(h->anchorMin, at);
        set(h->anchorMax, at);
    }
}

}  // namespace zb
