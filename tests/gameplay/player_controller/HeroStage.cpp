/*
 * Builds a small game around the hero and plays it in frames of 1/60 s, with one finger as the
 * player. The constructor resets the process-wide services, installs input, tweens and interface
 * on one frame loop and loads the hero's data. SetUpScene then creates the managers and binds them
 * in the scope, and BuildHero adds the hero. SetState needs SetUpScene first, and the hip readings
 * need BuildHero. Press, Steer and Release feed touches and run frames themselves, while raised
 * events collect in one list that Count reads.
 */
#include "tests/gameplay/player_controller/HeroStage.h"

#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/core/EventManager.h"
#include "src/core/GameStateManager.h"
#include "src/core/RemoteConfigs.h"
#include "src/core/RoutineRunner.h"
#include "src/core/level/LevelManager.h"
#include "src/feedback/VibrationService.h"
#include "src/gameplay/player/camera/CameraController.h"
#include "src/gameplay/player/camera/CameraRig.h"
#include "src/gameplay/player/controller/PlayerBuilder.h"
#include "src/gameplay/player/controller/PlayerController.h"
#include "src/gameplay/player/testing/RagdollStage.h"
#include "src/save/CatalogueLoader.h"
#include "src/save/GameSaveManager.h"
#include "src/save/ShopService.h"
#include "src/ui/CameraModeSeam.h"
#include "src/ui/FloatingJoystick.h"
#include "src/ui/UIFacade.h"

namespace zb::test {
namespace {

// These services are static and outlive a fixture, so both the constructor and the destructor
// reset them; otherwise one test's settings would leak into the next. The observer has to go as
// well, because it captures the fixture's `this`.
void ResetStatics() {
    EventManager::SetRaiseObserver({});
    EventManager::Reset();
    RemoteConfigs::Reset();
    RoutineRunner::instance.reset();
    VibrationService::Reset();
}

RectTransform& Rect(GameObject& go, Vec2 size) {
    auto& rt = go.AddComponent<RectTransform>();
    rt.sizeDelta = size;
    return rt;
}

}  // namespace

HeroStage::HeroStage(GameStateCollaborators* c) : collaborators(c ? c : &nullCollaborators) {
    ResetStatics();
    // Set after ResetStatics, which would otherwise remove it again. Recording starts here, so
    // events raised during scene setup are in the list too.
    EventManager::SetRaiseObserver([this](EventName e) { events.push_back(e); });
    world.services().Bind<Prefs>(prefs);
    input.Install(world, stage.loop());
    input.SetScreenSize({1080, 1920});
    tweens.Install(world, stage.loop());
    ui.SetScreenSize({1080, 1920});
    ui.Install(stage.loop());
    auto loaded = PlayerBuilder::Load(RagdollStage::DefaultAssetsDir());
    if (!loaded.ok()) ADD_FAILURE() << loaded.error;
    builder = loaded.ok() ? *loaded.value : nullptr;
    platform = &stage.CreateFloor(0.0f, 30.0f, 1.0f);
    platform->tag = PlayerController::SurfaceTag;
    scene.CreateGameObject("RoutineRunner").AddComponent<RoutineRunner>();
}

HeroStage::~HeroStage() {
    // The objects go while input, tweens, interface and scope still exist, since members are
    // destroyed only after this body has run.
    scene.Clear();
    ResetStatics();
}

void HeroStage::SetUpScene(bool withCamera) {
    scene.SetInjector(&scope);
    std::string error;
    auto catalogue =
        CatalogueLoader::LoadSkins(RagdollStage::DefaultAssetsDir() + "/catalogues/skins.json", error);
    if (!catalogue) ADD_FAILURE() << error;
    // Each manager is bound in the scope right after it is created, so that whatever is built
    // later can be given it.
    scene.Instantiate(
        "GameScene",
        [&](GameObject& root) {
            scope.Bind<GameStateCollaborators>(*collaborators);
            shop = &scene.CreateGameObject("ShopService", &root.transform())
                        .AddComponent<ShopService>(catalogue ? *catalogue : SkinCatalogue{});
            scope.Bind(*shop);
            auto& levels =
                scene.CreateGameObject("LevelManager", &root.transform()).AddComponent<LevelManager>();
            scope.Bind(levels);
            save = &scene.CreateGameObject("GameSaveManager", &root.transform())
                        .AddComponent<GameSaveManager>(SaveSettings{});
            scope.Bind(*save);
            // The rig is bound twice, as the narrow seam and as the full controller. Without a
            // camera neither binding exists and `camera` stays null.
            if (withCamera) {
                camera = &BuildCameraRig(scene, &root.transform());
                scope.Bind<CameraModeSeam>(*camera);
                scope.Bind(*camera);
            }
            gameState = &scene.CreateGameObject("GameStateManager", &root.transform())
                             .AddComponent<GameStateManager>();
            scope.Bind(*gameState);

            // The interface: a full-screen joystick pad under a scaled canvas.
            GameObject& canvas = scene.CreateGameObject("UI", &root.transform());
            canvas.AddComponent<Canvas>();
            canvas.AddComponent<CanvasScaler>();
            canvas.AddComponent<GraphicRaycaster>();
            GameObject& pad = scene.CreateGameObject("Joystick", &canvas.transform());
            Rect(pad, {}).Stretch();
            // Invisible, but it is what the finger hits: the background and knob below opt out of
            // raycasts so that they do not take the touch from the pad.
            pad.AddComponent<Image>().color = Color::Clear();
            joystick = &pad.AddComponent<FloatingJoystick>();
            GameObject& bg = scene.CreateGameObject("Background", &pad.transform());
            // A diameter of 300 units puts the rim 150 from the centre, the same distance Steer
            // moves the finger for a full deflection.
            joystick->background = &Rect(bg, {2 * kStickRadius, 2 * kStickRadius});
            bg.AddComponent<Image>().raycastTarget = false;
            GameObject& knob = scene.CreateGameObject("Knob", &bg.transform());
            joystick->knob = &Rect(knob, {120, 120});
            knob.AddComponent<Image>().raycastTarget = false;
            uiFacade = &canvas.AddComponent<UIFacade>();
            scope.Bind(*uiFacade);
        },
        nullptr, &scope);
    Frames(1);
}

// `hero` moves on to the newest hero; an earlier one is not destroyed here, so a test that builds
// several destroys the old one itself.
PlayerController& HeroStage::BuildHero(const Vec3& position, float yaw) {
    GameObject& root = builder->Build(scene, position, nullptr, yaw);
    hero = root.GetComponent<PlayerController>();
    Frames(1);
    return *hero;
}

void HeroStage::SetState(GameState state) {
    gameState->SetGameState(state);
}

// With axes {1, 0} the finger lands at (540, 960), a frame runs, and it moves to (690, 960) for a
// second frame. Zero axes feed no move and cost one frame only.
void HeroStage::Press(Vec2 axes) {
    _finger = kFinger;
    input.FeedTouchDown(_finger);
    Frames(1);
    if (axes != Vec2{}) Steer(axes);
}

void HeroStage::Steer(Vec2 axes) {
    // Measured from the landing point, not from the last position, so repeated calls do not add up
    // and {0, 0} centres the stick again.
    input.FeedTouchMove(_finger + axes * kStickRadius);
    Frames(1);
}

void HeroStage::Release() {
    input.FeedTouchUp();
    Frames(1);
}

void HeroStage::Frames(int n) {
    stage.loop().Run(n, 1.0f / 60.0f);
}

Rigidbody& HeroStage::Hip() const {
    return *hero->_hipRigidbody;
}
Vec3 HeroStage::HipPosition() const {
    return hero->HipTransform()->position();
}

float HeroStage::HipYaw() const {
    const Vec3 f = hero->HipTransform()->forward();
    // x comes first so that the angle is measured from +Z: forward +Z gives 0, +X gives 90 and -X
    // gives -90. The factor turns radians into degrees.
    return std::atan2(f.x, f.z) * 57.29578f;
}

float HeroStage::SpineTilt() const {
    Transform* spine = hero->HipTransform()->Find("Spine");
    // A hip without a "Spine" child reads as 0 degrees, the same as standing upright.
    return Vec3::Angle(spine ? spine->up() : Vec3::Up(), Vec3::Up());
}

int HeroStage::Count(EventName e) const {
    return static_cast<int>(std::count(events.begin(), events.end(), e));
}

}  // namespace zb::test
