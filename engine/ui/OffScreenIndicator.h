#pragma once
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ICameraFollower.h"

namespace zb {

class GameObject;
class IScreenProjector;
class RectTransform;

/// Points at a world target that is off the screen: each frame, once the camera has moved, the arrow is
/// placed on the screen's edge, inset by `margin` pixels, on the line from the screen centre toward the
/// target, and turned so its up side points at it. While the target is on screen the arrow hides (or, with
/// `showOnScreen`, sits over the target unturned). A target behind the camera points the opposite way of its
/// mirrored projection, so the arrow never flips to the wrong side.
class OffScreenIndicator : public Component, public ICameraFollower {
public:
    Ref<GameObject> target;
    Ref<RectTransform> arrow;  ///< turned toward the target; defaults to this object's rectangle
    float margin = 60;         ///< pixels kept from the screen edge
    bool showOnScreen = false;
    IScreenProjector* projector = nullptr;  ///< nullptr: the IScreenProjector in world().services()

    bool targetOnScreen() const { return _onScreen; }
    /// The arrow's screen position chosen on the latest update.
    Vec2 indicatorPosition() const { return _position; }
    float indicatorAngle() const { return _angle; }

    /// Registers with the UiSystem as a camera follower.
    void Awake() override;
    void FollowCamera() override;
    /// Recomputes placement for a screen of `screen` pixels (FollowCamera uses the UI's screen).
    void Refresh(Vec2 screen);

private:
    void Show(RectTransform& arrow, bool shown);
    bool _onScreen = false;
    Vec2 _position{};
    float _angle = 0;
};

}  // namespace zb
