#pragma once
#include <string>
#include <unordered_set>

#include "engine/math/Insets.h"
#include "engine/math/Vec2.h"

namespace zb {

class FrameLoop;
class World;

/// Touch and key state of the current frame. The platform layer (window events) or an input
/// script feeds it before the frame; game code reads it. Screen positions are in pixels with the
/// origin at the bottom-left (as UI and joystick expect).
///
/// Edges last one frame: a touch that goes down and up between two frames reads touchDown and
/// touchUp in the same frame (and not held). Moves and ups without a touch on the screen are
/// ignored; a key repeat while held makes no new down edge.
class Input {
public:
    /// Binds this input in `world.services()` and clears its edges in FrameLoop::Phase::EndOfFrame.
    /// Feed it from a Phase::Input hook (window events, InputScript). It must outlive the loop's frames.
    void Install(World& world, FrameLoop& loop);

    // --- fed by the platform / script, between frames ---
    void FeedTouchDown(Vec2 screenPos);
    void FeedTouchMove(Vec2 screenPos);
    void FeedTouchUp(Vec2 screenPos);
    /// Ends the touch where it last was.
    void FeedTouchUp();
    void FeedKeyDown(const std::string& key);  ///< SDL-style key names: "Escape", "A", "1", "Space"
    void FeedKeyUp(const std::string& key);
    void SetScreenSize(Vec2 pixels) { _screenSize = pixels; }
    /// The screen's safe area as insets in pixels (notches, rounded corners; zero on desktop).
    void SetSafeArea(Insets pixels) { _safeArea = pixels; }
    /// Called by the frame loop after the frame ran: clears the per-frame down/up edges.
    void EndFrame();

    // --- read by the game ---
    bool touchDown() const { return _down; }  ///< primary touch began this frame
    bool touchHeld() const { return _held; }  ///< primary touch is on the screen
    bool touchUp() const { return _up; }      ///< primary touch ended this frame
    Vec2 touchPosition() const { return _pos; }
    bool GetKeyDown(const std::string& key) const { return _keysDown.count(key) > 0; }
    bool GetKey(const std::string& key) const { return _keysHeld.count(key) > 0; }
    bool GetKeyUp(const std::string& key) const { return _keysUp.count(key) > 0; }
    bool backPressed() const { return GetKeyDown("Escape"); }
    Vec2 screenSize() const { return _screenSize; }
    Insets safeArea() const { return _safeArea; }

private:
    bool _down = false, _held = false, _up = false;
    Vec2 _pos{};
    Vec2 _screenSize{540, 960};
    Insets _safeArea{};
    std::unordered_set<std::string> _keysDown, _keysHeld, _keysUp;
};

}  // namespace zb
