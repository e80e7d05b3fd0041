/*
 * Plays the hero stage with the full camera rig and checks which virtual camera is live, what it
 * follows, and how shakes and slow motion start and end. State changes travel from the state
 * machine through the forwarding collaborators to the camera controller, and the brain then picks
 * the live camera during a frame, so tests step before asking for it. Slow motion changes the
 * shared world clock and its fixed step, and also triggers praise and a vibration, both recorded
 * by the fixture. Its zoom and hold run in real seconds, while the cool-down after it is measured
 * in scaled time.
 */
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/haptics/Haptics.h"
#include "engine/physics/Rigidbody.h"
#include "src/core/EventManager.h"
#include "src/core/GameStateManager.h"
#include "src/feedback/VibrationService.h"
#include "src/gameplay/player/camera/CameraController.h"
#include "src/gameplay/player/camera/CameraRig.h"
#include "src/gameplay/player/camera/FollowPlayer.h"
#include "src/gameplay/player/camera/SlowMoPraiseSeam.h"
#include "src/gameplay/player/controller/PlayerController.h"
#include "src/ui/ForwardingGameStateCollaborators.h"
#include "tests/gameplay/player_controller/HeroStage.h"

namespace zb::test {
namespace {

// Counts the praise shown without a text, which is the form the zoom uses; the form with a text is
// accepted and not counted.
class RecordingPraise : public SlowMoPraiseSeam {
public:
    int shown = 0;
    void ShowPraise() override { ++shown; }
    void ShowPraise(const std::string&) override {}
};

/// The game scene with the camera rig, a real camera and the brain; the state machine reaches
/// the camera the way the running game does, through the forwarding collaborators.
class CameraStage : public HeroStage {
protected:
    // The base class receives the address of forwarding before that member is constructed, so it
    // may keep the pointer but must not call through it while constructing. The praise seam is
    // bound here, ahead of SetUp, so it is in the scope when the rig is built.
    CameraStage() : HeroStage(&forwarding) {
        brain.Install(world, stage.loop());
        GameObject& cam = scene.CreateGameObject("Main Camera");
        cam.tag = "MainCamera";
        mainCamera = &cam.AddComponent<Camera>();
        scope.Bind<SlowMoPraiseSeam>(praise);
        VibrationService::Install(haptics, world.time());
        VibrationService::SetCallObserver(
            [this](std::string_view op, HapticKind, bool) { pulses.emplace_back(op); });
    }
    // The scene comes first, so the collaborators are connected to a scope whose camera rig
    // already exists.
    void SetUp() override {
        SetUpScene(/*withCamera=*/true);
        forwarding.Connect(scope);
    }

    VirtualCamera* Live() const { return brain.liveCamera(); }

    ForwardingGameStateCollaborators forwarding;
    // A blend time of zero makes view changes cuts, so one frame is enough to see the new live
    // camera.
    CameraBrain brain{CameraBrainSettings{.defaultBlendTime = 0.0f}};
    Camera* mainCamera = nullptr;
    RecordingPraise praise;
    Haptics haptics;
    std::vector<std::string> pulses;
};

TEST_F(CameraStage, TheLiveViewFollowsTheGameState) {
    BuildHero();
    EventManager::Raise(EventName::LevelLoaded);
    Frames(1);
    ASSERT_EQ(Live(), camera->mainMenuCamera.get());
    struct Step {
        const char* what;
        std::function<void()> act;
        VirtualCamera* live;
    };
    // The steps form one sequence in which each starts from the view the previous one left, so
    // their order matters. The state machine, an event and direct calls on the controller are all
    // covered as ways to switch the view.
    const Step steps[] = {
        {"play starts", [&] { SetState(GameState::Gameplay); }, camera->gameplayCamera.get()},
        {"the level is won", [&] { SetState(GameState::LevelComplete); }, camera->levelCompleteCamera.get()},
        {"the next level loads", [&] { EventManager::Raise(EventName::Reset); },
         camera->mainMenuCamera.get()},
        {"a shop opens", [&] { camera->SetShopCameraActive(); }, camera->shopCamera.get()},
        {"the shop closes", [&] { camera->SetMainMenuCameraActive(); }, camera->mainMenuCamera.get()},
        {"the town opens", [&] { camera->SetMetaCameraActive(); }, camera->metaCamera.get()},
        {"back to the menu", [&] { camera->SetMainMenuCameraActive(); }, camera->mainMenuCamera.get()},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        Frames(1);
        EXPECT_EQ(Live(), s.live);
    }
}

TEST_F(CameraStage, TheHeroBoundViewsLookAtTheHerosLookAtPoint) {
    BuildHero();
    // Gives the menu view something to look at, so that the null checked after play starts proves
    // it was released rather than left unset.
    camera->mainMenuCamera->SetLookAt(&platform->transform());
    EventManager::Raise(EventName::LevelLoaded);
    Transform* point = hero->LookAtPoint();
    for (VirtualCamera* v :
         {camera->gameplayCamera.get(), camera->shopCamera.get(), camera->levelCompleteCamera.get()}) {
        EXPECT_EQ(v->follow(), point);
        EXPECT_EQ(v->lookAt(), point);
    }
    SetState(GameState::Gameplay);
    EXPECT_EQ(camera->mainMenuCamera->lookAt(), nullptr) << "the menu view lets go when play starts";
    // The gameplay view keeps its offset from the running hero.
    Press({1, 0});
    Simulate(1.5f);
    // The distance from the configured offset may reach 2.5 units, since the view can trail a hero
    // who is running.
    const Vec3 offset = camera->gameplayCamera->transform().position() - point->position();
    EXPECT_NEAR(Vec3::Distance(offset, CameraRigSettings{}.gameplay.followOffset), 0.0f, 2.5f);
    Release();
}

// Losing the level clears both targets of the gameplay view. The hip is then thrown with a
// velocity so that the body really moves; a camera still bound to it would move as well and break
// the tolerance of a thousandth.
TEST_F(CameraStage, AfterALostLevelTheCameraStaysWhileTheBodyFalls) {
    BuildHero();
    EventManager::Raise(EventName::LevelLoaded);
    SetState(GameState::Gameplay);
    Simulate(0.5f);
    SetState(GameState::LevelFailed);
    EXPECT_EQ(camera->gameplayCamera->follow(), nullptr);
    EXPECT_EQ(camera->gameplayCamera->lookAt(), nullptr);
    const Vec3 at = mainCamera->transform().position();
    Hip().SetVelocity({0, -8, 6});
    Simulate(1.0f);
    EXPECT_NEAR(Vec3::Distance(mainCamera->transform().position(), at), 0.0f, 1e-3f);
}

TEST_F(CameraStage, TheTownViewIsOrthographicAndTheMenuRestoresPerspective) {
    camera->SetMetaCameraActive();
    EXPECT_TRUE(mainCamera->orthographic());
    camera->SetMainMenuCameraActive();
    EXPECT_FALSE(mainCamera->orthographic());
}

// The second shake comes at 0.15 s. Nine frames later 0.3 s have passed since the first one but
// only 0.15 s since the second, so the gain must still be up. Four more frames make about 0.217 s,
// past the 0.2 s limit.
TEST_F(CameraStage, AShakeLastsAFifthOfASecondAndANewOneRestartsIt) {
    NoiseChannel* noise = camera->gameplayCamera->noise();
    ASSERT_NE(noise, nullptr);
    camera->CameraShake();
    EXPECT_EQ(noise->amplitudeGain, CameraController::ShakeGain);
    Frames(9);  // 0.15 s
    EXPECT_EQ(noise->amplitudeGain, CameraController::ShakeGain);
    camera->CameraShake();
    Frames(9);
    EXPECT_EQ(noise->amplitudeGain, CameraController::ShakeGain) << "the second shake restarted the 0.2 s";
    Frames(4);
    EXPECT_EQ(noise->amplitudeGain, 0.0f);
}

TEST_F(CameraStage, AHeadBreakSlowsTimeZoomsInAndRestoresEverything) {
    const float fov = camera->gameplayCamera->lens.fieldOfView;
    const float step = world.time().fixedDeltaTime;
    CameraEffectsSeam& effects = *camera;
    effects.StartCameraZoom();
    EXPECT_FLOAT_EQ(world.time().timeScale, CameraController::SlowMotionScale);
    // The physics step shrinks together with the time scale, but by its own factor of 0.6.
    EXPECT_NEAR(world.time().fixedDeltaTime, step * 0.6f, 1e-6f);
    EXPECT_EQ(praise.shown, 1);
    EXPECT_EQ(pulses, std::vector<std::string>{"SlowMoEffect"});
    // The zoom is locked as soon as it starts, not when it ends.
    EXPECT_FALSE(camera->isZoomEnable);

    float narrowest = fov;
    int frames = 0;
    // The loop ends when normal speed returns; the limit of 600 frames, ten seconds, keeps a zoom
    // that does not end from hanging the test. The narrowest view is tracked on the way because
    // the lens is back to normal by the end.
    while (world.time().timeScale != 1.0f && frames < 600) {
        Frames(1);
        ++frames;
        narrowest = std::min(narrowest, camera->gameplayCamera->lens.fieldOfView);
    }
    EXPECT_NEAR(narrowest, fov - camera->_zoomField, 1.1f);
    // About a real second of zoom and a real second of hold.
    EXPECT_GT(frames, 90);
    EXPECT_LT(frames, 180);
    // Exact comparisons: the saved lens and step must be put back, not values that are merely
    // close after easing or scaling.
    EXPECT_EQ(camera->gameplayCamera->lens.fieldOfView, fov);
    EXPECT_EQ(world.time().fixedDeltaTime, step);
}

// The cool-down ends somewhere between 7.2 and 7.7 s after the first zoom. The refused tries at
// 0.1 and 7.2 s also show that a refusal does not restart the wait, or the one at 7.7 s would fail
// too.
TEST_F(CameraStage, NoSecondSlowMotionWithinTheCoolDown) {
    camera->StartCameraZoom();
    for (int i = 0; i < 600 && world.time().timeScale != 1.0f; ++i) Frames(1);
    const double ended = world.time().time;
    struct Probe {
        double since;  // scaled seconds after the first zoom ended
        bool slows;
    };
    for (const Probe p : {Probe{0.1, false}, Probe{7.2, false}, Probe{7.7, true}}) {
        SCOPED_TRACE(p.since);
        // Advances by the difference to the wanted moment, about 7.1 s for the second probe, so
        // the probes must stay in rising order. Time runs at normal speed here, so real and scaled
        // seconds agree.
        Simulate(static_cast<float>(ended + p.since - world.time().time));
        camera->StartCameraZoom();
        EXPECT_EQ(world.time().timeScale != 1.0f, p.slows);
        EXPECT_EQ(praise.shown, p.slows ? 2 : 1);
    }
}

// With a field of 1 the zoom part is skipped and the lens must not move, yet time still slows,
// holds for about a real second and returns to normal.
TEST_F(CameraStage, AZoomFieldOfOneOrLessOnlyHoldsAndRestores) {
    camera->_zoomField = 1.0f;
    const float fov = camera->gameplayCamera->lens.fieldOfView;
    camera->StartCameraZoom();
    Frames(1);
    EXPECT_EQ(camera->gameplayCamera->lens.fieldOfView, fov);
    EXPECT_EQ(world.time().timeScale, CameraController::SlowMotionScale);
    Simulate(1.05f);  // real seconds: 0.3 s of slowed time
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_EQ(camera->gameplayCamera->lens.fieldOfView, fov);
}

TEST_F(CameraStage, TheFollowerKeepsItsOffsetFromTheHipUntilTheLevelIsLost) {
    GameObject& go = scene.Instantiate(
        "Follower", [](GameObject& root) { root.AddComponent<FollowPlayer>(); }, nullptr, &scope);
    go.transform().SetPosition({3, 5, -4});
    BuildHero();
    EventManager::Raise(EventName::LevelLoaded);
    // The offset is measured after the level has loaded, with the follower placed by hand
    // beforehand, so the test relies on no fixed distance.
    const Vec3 offset = go.transform().position() - HipPosition();
    SetState(GameState::Gameplay);
    Press({0, 1});
    Simulate(1.5f);
    // Confirms that the hero really ran; otherwise the offset check would pass with nothing
    // moving.
    EXPECT_GT(HipPosition().z, 3.0f);
    EXPECT_NEAR(Vec3::Distance(go.transform().position() - HipPosition(), offset), 0.0f, 0.5f);
    Release();
    SetState(GameState::LevelFailed);
    const Vec3 at = go.transform().position();
    Hip().SetVelocity({0, 0, 8});
    Simulate(0.5f);
    // Exact equality is intended: once the level is lost the follower must not move at all,
    // although the hip is sent off at 8 units per second.
    EXPECT_EQ(go.transform().position(), at);
}

}  // namespace
}  // namespace zb::test
