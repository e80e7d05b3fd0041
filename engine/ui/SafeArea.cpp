/*
 * Shrinks a rectangle that fills its parent by the screen's insets. Awake() adds a RectTransform
 * when there is none, because Apply() relies on finding one.
 */
#include "engine/ui/SafeArea.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace zb {

void SafeArea::Awake() {
    if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
    if (auto* system = world().services().TryResolve<UiSystem>()) system->RegisterSafeArea(*this);
}

void SafeArea::Apply(Insets px, float scaleFactor, Vec2 screen) {
    auto clampSide = [](float v, float limit) { return std::clamp(v, 0.0f, std::max(limit, 0.0f)); };
    // Opposite insets together never cover more than the screen.
    float left = clampSide(px.left, screen.x), right = clampSide(px.right, screen.x - left);
    float bottom = clampSide(px.bottom, screen.y), top = clampSide(px.top, screen.y - bottom);
    // Dividing by the scale turns pixels into canvas units; zero or less counts as 1.
    float s = scaleFactor > 0 ? scaleFactor : 1.0f;
    RectTransform& rt = *gameObject().GetComponent<RectTransform>();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 0.5f};
    rt.sizeDelta = {-(left + right) / s, -(top + bottom) / s};
    // Moves the centre by half the difference: a left inset of 100 pixels at scale 2 narrows the
    // width by 50 and shifts it 25 right, so only the left edge moves.
    rt.anchoredPosition = {(left - right) / (2 * s), (bottom - top) / (2 * s)};
}

}  // namespace zb
