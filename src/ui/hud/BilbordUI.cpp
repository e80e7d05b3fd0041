#include "src/ui/hud/BilbordUI.h"

#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace zb {

BilbordUI& BilbordUI::CreateLabel(Transform& parent, const std::string& text, Vec3 localPosition,
                                  float characterSize, Color color) {
    GameObject& go = parent.gameObject().scene().CreateGameObject("Label", &parent);
    go.transform().localPosition = localPosition;
    auto& label = go.AddComponent<WorldText>(text);
    label.characterSize = characterSize;
    label.color = color;
    // This component does the turning; the text keeps the object's orientation.
    label.faceCamera = false;
    return go.AddComponent<BilbordUI>();
}

void BilbordUI::Awake() {
    _mainCam = Camera::Main(world());
    if (auto* ui = world().services().TryResolve<UiSystem>()) ui->RegisterCameraFollower(*this, *this);
}

void BilbordUI::FollowCamera() {
    Camera* cam = _mainCam.get();
    if (!cam) return;
    const Vec3 forward = cam->transform().forward();
    // Looking straight up or down, world up gives no roll: use the camera's own up instead.
    const bool vertical = std::fabs(Vec3::Dot(forward, Vec3::Up())) > 0.999f;
    transform().LookAt(transform().position() + forward, vertical ? cam->transform().up() : Vec3::Up());
}

}  // namespace zb
