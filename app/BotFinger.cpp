/*
 * Turns presses, drags and taps into touch events for Input, remembering the last position so that
 * a lift happens there.
 */
#include "app/BotFinger.h"

#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

namespace zb {

// A second press first lifts the old touch, which also clears a pending tap.
void BotFinger::Down(Vec2 screen) {
    if (_down) Up();
    _input->FeedTouchDown(screen);
    _down = true;
    _at = screen;
}

void BotFinger::Move(Vec2 screen) {
    if (!_down) return Down(screen);
    _input->FeedTouchMove(screen);
    _at = screen;
}

void BotFinger::Up() {
    if (!_down) return;
    _input->FeedTouchUp(_at);
    _down = false;
    _tapping = false;
}

void BotFinger::Tap(const RectTransform& widget) {
    Down(widget.localToScreen().Apply(widget.rect().center()));
    _tapping = true;
}

bool BotFinger::Step() {
    if (!_tapping) return false;
    Up();
    return true;
}

}  // namespace zb
