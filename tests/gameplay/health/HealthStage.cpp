/*
 * Extends the hero's stage with a save, a state machine, a joystick and a HUD with the heal
 * vignette, so that damage and healing can be followed from the component to the screen. SetUp
 * builds the scene first and the hero last, and the helpers find the health, bar and heal effect
 * through the current hero. Med kits are built on a separate stage object and then moved under the
 * hero for the physics to notice. Pulses are collected by an observer that lives as long as the
 * fixture.
 */
#include "tests/gameplay/health/HealthStage.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/core/GameStateManager.h"
#include "src/feedback/VibrationService.h"
#include "src/gameplay/player/controller/PlayerBuilder.h"
#include "src/gameplay/player/controller/PlayerController.h"
#include "src/gameplay/player/health/HealVignette.h"
#include "src/gameplay/player/health/HealthBarUI.h"
#include "src/gameplay/player/health/MedKit.h"
#include "src/gameplay/player/health/MedKitBuilder.h"
#include "src/gameplay/player/health/PlayerHealthController.h"
#include "src/gameplay/player/health/PlayerTrigger.h"
#include "src/save/GameSaveManager.h"
#include "src/save/ShopService.h"
#include "src/ui/FloatingJoystick.h"
#include "src/ui/UIFacade.h"
#include "src/ui/hud/GameplayScreen.h"
#include "src/ui/kit/UiFactory.h"

namespace zb::test {

HealthStage::HealthStage() {
    VibrationService::Install(haptics, world.time());
    VibrationService::SetCallObserver(
        [this](std::string_view operation, HapticKind, bool) { pulses.emplace_back(operation); });
}

// The observer captures this fixture and the service is static, so it must not outlast the object.
HealthStage::~HealthStage() {
    VibrationService::SetCallObserver({});
}

// Calls no base SetUp: scene, joystick, interface and hero are all put together here. Services are
// bound before the hero is built, since its parts read them.
void HealthStage::SetUp() {
    scene.SetInjector(&scope);
    scene.Instantiate(
        "GameScene",
        [&](GameObject& root) {
            scope.Bind<GameStateCollaborators>(*collaborators);
            // The hero's skins read the save.
            shop = &scene.CreateGameObject("ShopService", &root.transform()).AddComponent<ShopService>();
            scope.Bind(*shop);
            save = &scene.CreateGameObject("GameSaveManager", &root.transform())
                        .AddComponent<GameSaveManager>(SaveSettings{});
            scope.Bind(*save);
            gameState = &scene.CreateGameObject("GameStateManager", &root.transform())
                             .AddComponent<GameStateManager>();
            scope.Bind(*gameState);
            GameObject& canvas = scene.CreateGameObject("UI", &root.transform());
            canvas.AddComponent<RectTransform>();
            canvas.AddComponent<Canvas>();
            canvas.AddComponent<CanvasScaler>();
            canvas.AddComponent<GraphicRaycaster>();
            UiFactory factory(scene, UiTheme{});
            // The movement joystick: a full-screen pad under the HUD.
            RectTransform& pad = factory.Fill("Joystick", canvas.transform());
            // Invisible, but it gives the pad a graphic to be touched. The background and knob
            // switch their raycasts off so that the finger lands on the pad and not on them.
            pad.gameObject().AddComponent<Image>().color = Color::Clear();
            joystick = &pad.gameObject().AddComponent<FloatingJoystick>();
            // The size is a diameter, hence twice the stick radius.
            RectTransform& back = factory.Node("Background", pad.transform(), UiFactory::kCentre, {},
                                               {2 * kStickRadius, 2 * kStickRadius});
            back.gameObject().AddComponent<Image>().raycastTarget = false;
            joystick->background = &back;
            RectTransform& knob = factory.Node("Knob", back.transform(), UiFactory::kCentre, {}, {120, 120});
            knob.gameObject().AddComponent<Image>().raycastTarget = false;
            joystick->knob = &knob;
            hud = &GameplayScreen::Build(factory, canvas.transform());
            vignette = &HealVignette::Build(factory, *hud);
            uiFacade = &canvas.AddComponent<UIFacade>();
            scope.Bind(*uiFacade);
        },
        nullptr, &scope);
    stageObject = &scene.CreateGameObject("Stage");
    Frames(1);
    BuildHero();
}

// The old hero is destroyed and a frame passes before the new one is built, so the two do not
// overlap. References taken earlier from Health() or Bar() belong to the old hero and must be
// fetched again.
void HealthStage::RebuildHero() {
    scene.Destroy(hero->gameObject());
    Frames(1);
    BuildHero();
}

// Looked up on each call, so it follows `hero` across RebuildHero.
PlayerHealthController& HealthStage::Health() const {
    auto* health = hero->gameObject().GetComponent<PlayerHealthController>();
    EXPECT_NE(health, nullptr) << "the builder gives the hero its health";
    return *health;
}

HealthBarUI& HealthStage::Bar() const {
    return *Health()._healthBarUI;
}

// Asks for the whole hierarchy, so a bar under a hidden parent counts as hidden as well.
bool HealthStage::BarShown() const {
    return Bar().gameObject().activeInHierarchy();
}

MedKit& HealthStage::PlaceMedKit(const Vec3& offset) {
    GameObject* kit = BuildMedKit(*stageObject, offset);
    Frames(1);
    return *kit->GetComponent<MedKit>();
}

// Copies only the hip's x and z and keeps the kit's own height: a kit at x = 4 with the hip at x =
// 0 slides to x = 0 and stays as high as it was.
void HealthStage::PutUnderHero(MedKit& kit) {
    const Vec3 hip = HipPosition();
    const Vec3 at = kit.transform().position();
    kit.transform().SetPosition({hip.x, at.y, hip.z});
    Frames(3);
}

// Take `hipWhenTaken` before the kit is moved under the hero. This moves time on by the flight
// plus 0.05 s, which later timing in a test has to count in.
void HealthStage::ExpectConsumed(MedKit& kit, const Vec3& hipWhenTaken) {
    EXPECT_FALSE(kit.available());
    Simulate(MedKit::ApplySeconds + 0.05f);
    EXPECT_FALSE(kit.gameObject().IsDestroyed());
    EXPECT_LT(kit.transform().localScale.x, 1e-3f);
    EXPECT_LT(Vec3::Distance(kit.transform().position(), hipWhenTaken + PlayerTrigger::ApplyOffset), 0.3f);
}

// The trigger component sits on the hip's object, not on the hero's root.
ParticleSystem& HealthStage::HealFx() const {
    return *hero->HipTransform()->gameObject().GetComponent<PlayerTrigger>()->_healFX;
}

int HealthStage::Pulses(const std::string& operation) const {
    return static_cast<int>(std::count(pulses.begin(), pulses.end(), operation));
}

}  // namespace zb::test
