/*
 * Turns fed touch and key events into held state plus one-frame edges that stay set until
 * EndFrame. The edges are kept apart from the held state, so a quick tap still shows both down and
 * up.
 */
#include "engine/input/Input.h"

#include "engine/scene/World.h"
#include "engine/time/FrameLoop.h"

namespace zb {

void Input::Install(World& world, FrameLoop& loop) {
    world.services().Bind<Input>(*this);
    loop.AddHook(FrameLoop::Phase::EndOfFrame, [this] { EndFrame(); });
}

void Input::FeedTouchDown(Vec2 screenPos) {
    _down = true;
    _held = true;
    _pos = screenPos;
}

void Input::FeedTouchMove(Vec2 screenPos) {
    if (_held) _pos = screenPos;
}

void Input::FeedTouchUp(Vec2 screenPos) {
    // Checked before _pos is written, so a stray up leaves the last position alone.
    if (!_held) return;
    _pos = screenPos;
    FeedTouchUp();
}

void Input::FeedTouchUp() {
    if (!_held) return;
    _held = false;
    _up = true;
}

void Input::FeedKeyDown(const std::string& key) {
    // insert reports whether the key was new to the held set, so a repeat adds no second down
    // edge.
    if (_keysHeld.insert(key).second) _keysDown.insert(key);
}

void Input::FeedKeyUp(const std::string& key) {
    if (_keysHeld.erase(key) > 0) _keysUp.insert(key);
}

void Input::EndFrame() {
    _down = false;
    _up = false;
    _keysDown.clear();
    _keysUp.clear();
}

}  // namespace zb
