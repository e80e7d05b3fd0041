#pragma once
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ICameraFollower.h"

namespace zb {

class Camera;
class Transform;
class WorldText;

/// Turns a world-space label to face the way the main camera looks, every frame once the camera
/// has moved, so it reads straight on from any view.
class BilbordUI : public Component, public ICameraFollower {
public:
    /// Taken at wake-up when a main camera exists.
    Ref<Camera> _mainCam;

    /// A label at `localPosition` under `parent`: world text that faces its object's view
    /// direction, turned by a BilbordUI on the same object.
    static BilbordUI& CreateLabel(Transform& parent, const std::string& text, Vec3 localPosition,
                                  float characterSize = 0.4f, Color color = Color::White());

    /// Takes the main camera and registers with the UiSystem as a camera follower.
    void Awake() override;
    void FollowCamera() override;
};

}  // namespace zb
