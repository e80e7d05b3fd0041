#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/Vec2.h"
#include "engine/physics/testing/PhysicsScene.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"
#include "src/core/EventName.h"
#include "src/core/GameState.h"
#include "src/core/NullGameStateCollaborators.h"
#include "tests/engine/prefs/TestDir.h"

namespace zb {
class CameraController;
class FloatingJoystick;
class GameSaveManager;
class GameStateManager;
class PlayerBuilder;
class PlayerController;
class Rigidbody;
class ShopService;
class UIFacade;
}  // namespace zb

namespace zb::test {

/// A game scene small enough for the hero's tests: physics, input, tweens, preferences, the
/// interface with the movement joystick, the game state machine (its collaborators chosen by the
/// test), the save manager with the real skin catalogue, and a 30 m platform tagged as walkable
/// with its top at y = 0. The hero is built by the real PlayerBuilder from the game's data.
/// Frames are 1/60 s; bus events are recorded.
class HeroStage : public ::testing::Test {
protected:
    /// `collaborators`: what the state machine calls (nullptr: nothing).
    explicit HeroStage(GameStateCollaborators* collaborators = nullptr);
    ~HeroStage() override;

    /// Builds the game scene: the state machine, the interface and joystick, the save manager,
    /// and (when `withCamera`) the camera rig, all injected from the scene's scope.
    void SetUpScene(bool withCamera = false);
    /// The hero with its feet at `position`, woken by one frame.
    PlayerController& BuildHero(const Vec3& position = {}, float yaw = 0.0f);

    void SetState(GameState state);
    /// Finger down at the screen centre, moved at once to the joystick offset for `axes`.
    void Press(Vec2 axes = {});
    /// Finger moved to the offset for `axes` from where it landed.
    void Steer(Vec2 axes);
    void Release();
    void Frames(int n);
    /// Real seconds: frames of 1/60 s (slow motion makes them fewer game seconds).
    void Simulate(float seconds) { stage.Simulate(seconds); }

    Rigidbody& Hip() const;
    Vec3 HipPosition() const;
    /// Degrees the hip's forward is turned about +Y from +Z (−180..180).
    float HipYaw() const;
    /// Degrees between the spine's up and world up.
    float SpineTilt() const;
    int Count(EventName e) const;

    PhysicsScene stage;
    World& world = stage.world();
    Scene& scene = stage.scene();
    LogCapture log;
    Prefs prefs;
    Input input;
    TweenManager tweens{world.time()};
    UiSystem ui{world, UiSystemSettings{.buildIcons = false}};
    NullGameStateCollaborators nullCollaborators;
    GameStateCollaborators* collaborators;
    Container scope{&world.services()};
    std::shared_ptr<PlayerBuilder> builder;

    GameObject* platform = nullptr;
    GameStateManager* gameState = nullptr;
    UIFacade* uiFacade = nullptr;
    FloatingJoystick* joystick = nullptr;
    ShopService* shop = nullptr;
    GameSaveManager* save = nullptr;
    CameraController* camera = nullptr;
    PlayerController* hero = nullptr;
    std::vector<EventName> events;

    static constexpr Vec2 kFinger{540, 960};
    static constexpr float kStickRadius = 150;  // canvas units = pixels on the 1080×1920 screen

private:
    Vec2 _finger = kFinger;
};

}  // namespace zb::test
