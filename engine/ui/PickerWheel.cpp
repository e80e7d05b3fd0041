/*
 * Picks a piece by weight, turns the wheel to it and reports the landing. Spin() draws an index
 * and hands it to SpinTo(), which fixes the start and end rotations; Update() then eases between
 * them frame by frame, clears the spinning flag and calls the end callback. Rotation grows
 * counter-clockwise while slices are laid out clockwise, so the angle of a slice's centre is also
 * the rotation that brings it to the top. BuildPieces() uses the same angles, so `pieces` must be
 * filled before it runs.
 */
#include "engine/ui/PickerWheel.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace zb {

void PickerWheel::Awake() {
    if (!wheel) wheel = Ref<RectTransform>(gameObject().GetComponent<RectTransform>());
}

RectTransform* PickerWheel::Wheel() const {
    // Screens are built inactive, so a wheel may be set up and asked before it ever wakes.
    return wheel ? wheel.get() : gameObject().GetComponent<RectTransform>();
}

float PickerWheel::PieceCentre(int i) const {
    if (pieces.empty()) return 0;
    float step = 360.0f / static_cast<float>(pieces.size());
    return (static_cast<float>(i) + 0.5f) * step;
}

int PickerWheel::PieceAtPointer() const {
    const RectTransform* w = Wheel();
    if (!w || pieces.empty()) return -1;
    // Turning the wheel counter-clockwise by a brings the slice at clockwise angle a to the top.
    float a = std::fmod(w->rotation(), 360.0f);
    // fmod keeps the sign of its input, so a wheel at -30 degrees becomes 330 here.
    if (a < 0) a += 360.0f;
    int i = static_cast<int>(a / (360.0f / static_cast<float>(pieces.size())));
    // Rounding can bring the quotient up to the piece count, which would index past the end.
    return std::min(i, static_cast<int>(pieces.size()) - 1);
}

int PickerWheel::Spin() {
    if (_spinning || pieces.empty()) return -1;
    float total = 0;
    for (const Piece& p : pieces) total += std::max(0.0f, p.chance);
    int pick = 0;
    if (total > 0) {
        // Walks the weights until the draw is used up. With chances 1 and 3 and a draw of 0.625, r
        // starts at 2.5, drops to 1.5, then to -1.5, which picks piece 1.
        float r = random().value() * total;
        for (size_t i = 0; i < pieces.size(); ++i) {
            r -= std::max(0.0f, pieces[i].chance);
            // Strictly below zero, so a piece with no chance is passed over even when r is exactly
            // 0.
            if (r < 0) {
                pick = static_cast<int>(i);
                break;
            }
            pick = static_cast<int>(i);
        }
    } else {
        pick = random().Range(0, static_cast<int>(pieces.size()));
    }
    return SpinTo(pick);
}

int PickerWheel::SpinTo(int index) {
    RectTransform* w = Wheel();
    if (_spinning || !w || index < 0 || index >= static_cast<int>(pieces.size())) return -1;
    _target = index;
    _from = w->rotation();
    float current = std::fmod(_from, 360.0f);
    if (current < 0) current += 360.0f;
    // The remaining way is kept in 0 to 360, so the wheel only turns forward. With 8 pieces, index
    // 2 (centre 112.5) and the wheel at 350, delta is 122.5; five turns more give 2272.5, which is
    // 112.5 after whole turns.
    float delta = std::fmod(PieceCentre(index) - current + 360.0f, 360.0f);
    _to = _from + static_cast<float>(std::max(0, spinTurns)) * 360.0f + delta;
    _elapsed = 0;
    _spinning = true;
    if (_onStart) _onStart();
    // Without a duration the landing and the end callback happen before this call returns.
    if (spinDuration <= 0) Update();
    return index;
}

void PickerWheel::Update() {
    if (!_spinning) return;
    RectTransform* w = Wheel();
    if (!w) {
        _spinning = false;
        return;
    }
    _elapsed += unscaledTime ? time().unscaledDeltaTime : time().deltaTime;
    float t = spinDuration > 0 ? std::min(1.0f, _elapsed / spinDuration) : 1.0f;
    // Cubic ease-out: halfway through the time, 0.875 of the way is done.
    float eased = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
    w->SetRotation(_from + (_to - _from) * eased);
    if (t >= 1) {
        // Cleared before the callback, so the callback can start the next spin.
        _spinning = false;
        // Copy: the callback may change the pieces.
        Piece landed = pieces[static_cast<size_t>(_target)];
        if (_onEnd) _onEnd(landed);
    }
}

void PickerWheel::BuildPieces(const Sprite& disc, float labelSize) {
    RectTransform* w = Wheel();
    if (!w || pieces.empty()) return;
    float step = 360.0f / static_cast<float>(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        GameObject& slice = scene().CreateGameObject("Piece" + std::to_string(i), &w->transform());
        auto& img = slice.AddComponent<Image>();
        img.sprite = disc;
        img.color = pieces[i].color;
        img.type = Image::Type::Filled;
        img.fillMethod = Image::FillMethod::Radial360;
        img.fillOrigin = 2;  // from the top
        img.fillClockwise = true;
        img.fillAmount = 1.0f / static_cast<float>(pieces.size());
        img.raycastTarget = false;
        // Built before the wheel wakes, the slice has no rectangle yet; rectTransform() adds it.
        auto& rt = img.rectTransform();
        rt.Stretch();
        rt.SetRotation(-step * static_cast<float>(i));  // clockwise from the top

        GameObject& label = scene().CreateGameObject("Label" + std::to_string(i), &slice.transform());
        auto& text = label.AddComponent<Text>();
        text.text = pieces[i].label;
        text.fontSize = labelSize;
        text.wrap = false;
        auto& lrt = text.rectTransform();
        float a = (90.0f - step * 0.5f) * 0.017453292519943295f;  // slice centre in the slice's frame
        float r = w->rect().width * 0.32f;
        lrt.sizeDelta = {w->rect().width * 0.4f, labelSize * 1.4f};
        lrt.anchoredPosition = {std::cos(a) * r, std::sin(a) * r};
        // Turns the label's up direction onto the line from the hub through the slice's centre.
        lrt.SetRotation(-step * 0.5f);
    }
}

}  // namespace zb
