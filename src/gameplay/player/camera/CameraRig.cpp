/*
 * Builds the camera objects of the game scene in one pass: a root carrying the controller, and
 * beneath it one child object per view. MakeView turns a settings entry into a configured view,
 * and BuildCameraRig stores its address in the controller, which reaches the views through those
 * references. The main menu view starts at the live priority and the others at the idle one.
 */
#include "src/gameplay/player/camera/CameraRig.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Scene.h"
#include "src/gameplay/player/camera/CameraController.h"

namespace zb {
namespace {

VirtualCamera& MakeView(Scene& scene, Transform& parent, const char* name, const CameraRigSettings::View& v,
                        int priority) {
    GameObject& go = scene.CreateGameObject(name, &parent);
    go.transform().SetPosition(v.position);
    // Hero-bound entries leave both points at zero, which gives no direction to face, so the turn
    // is skipped for them.
    if (v.lookAt != v.position) go.transform().LookAt(v.lookAt);
    auto& view = go.AddComponent<VirtualCamera>();
    view.followOffset = v.followOffset;
    view.lookAtOffset = v.lookAtOffset;
    view.positionDamping = {v.damping, v.damping, v.damping};
    view.rotationDamping = v.damping * 0.5f;
    view.lens.fieldOfView = v.fieldOfView;
    view.SetPriority(priority);
    return view;
}

}  // namespace

CameraController& BuildCameraRig(Scene& scene, Transform* parent, const CameraRigSettings& settings) {
    GameObject& root = scene.CreateGameObject("CameraController", parent);
    Transform& t = root.transform();
    auto& controller = root.AddComponent<CameraController>();
    controller.mainMenuCamera =
        &MakeView(scene, t, "CM MainMenu", settings.mainMenu, CameraController::LivePriority);
    controller.shopCamera = &MakeView(scene, t, "CM Shop", settings.shop, CameraController::IdlePriority);
    VirtualCamera& gameplay =
        MakeView(scene, t, "CM Gameplay", settings.gameplay, CameraController::IdlePriority);
    // With the default settings each position axis gets 1 * 0.35 = 0.35. The noise goes on this
    // view alone.
    NoiseProfile shake;
    shake.positionAmplitude = Vec3::One() * settings.shakeAmplitude;
    shake.rotationAmplitude = {2.0f, 2.0f, 1.0f};
    shake.frequency = 18.0f;
    gameplay.AddNoise(shake);
    controller.gameplayCamera = &gameplay;
    controller.levelCompleteCamera =
        &MakeView(scene, t, "CM LevelComplete", settings.levelComplete, CameraController::IdlePriority);
    VirtualCamera& meta = MakeView(scene, t, "CM Meta", settings.meta, CameraController::IdlePriority);
    meta.lens.orthographicSize = settings.metaOrthographicSize;
    controller.metaCamera = &meta;
    return controller;
}

}  // namespace zb
