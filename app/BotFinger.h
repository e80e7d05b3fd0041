#pragma once
#include "engine/math/Vec2.h"

namespace zb {

class Input;
class RectTransform;

/// The bot's one finger on the screen: held and dragged for the joystick, or tapped on a widget.
/// A tap is a touch-down in one step and the lift in the next, as a player's would be.
class BotFinger {
public:
    explicit BotFinger(Input* input) : _input(input) {}

    bool down() const { return _down; }
    void Down(Vec2 screen);
    void Move(Vec2 screen);
    void Up();
    /// Touches the middle of `widget` now; the next Step lifts the finger.
    void Tap(const RectTransform& widget);
    /// Lifts a tap made in the last step; true when it did (the step is used up).
    bool Step();

private:
    Input* _input;
    bool _down = false;
    bool _tapping = false;
    Vec2 _at{};
};

}  // namespace zb
