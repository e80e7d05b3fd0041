/*
 * Chooses the live view by raising one virtual camera's priority and lowering others, points the
 * views at the player when a level loads, and runs two timed effects: a shake and a slow-motion
 * zoom. The shake is a countdown in Update, while the zoom is a coroutine that changes the world
 * clock and the gameplay lens and later puts both back. A flag keeps zooms from overlapping.
 */
#include "src/gameplay/player/camera/CameraController.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/inject/Container.h"
#include "engine/scene/World.h"
#include "src/core/EventManager.h"
#include "src/feedback/VibrationService.h"
#include "src/gameplay/player/camera/SlowMoPraiseSeam.h"
#include "src/gameplay/player/controller/PlayerController.h"
#include "src/ui/UIFacade.h"

namespace zb {

void CameraController::Construct(UIFacade* uiFacade, SlowMoPraiseSeam* slowMoPraise) {
    _uiFacade = uiFacade;
    _slowMoPraise = slowMoPraise;
}

void CameraController::Inject(const Container& container) {
    Construct(container.TryResolve<UIFacade>(), container.TryResolve<SlowMoPraiseSeam>());
}

void CameraController::Awake() {
    EventManager::Subscribe(EventName::LevelLoaded, this, &CameraController::SetPlayer);
    EventManager::Subscribe(EventName::LevelFail, this, &CameraController::StopFollow);
    EventManager::Subscribe(EventName::Reset, this, &CameraController::Reset);
}

void CameraController::SetPriority(const Ref<VirtualCamera>& view, int priority) {
    if (view) view->SetPriority(priority);
}

void CameraController::SetOrthographic(bool orthographic) {
    if (Camera* camera = Camera::Main(world())) camera->SetOrthographic(orthographic);
}

void CameraController::SetMainMenuCameraActive() {
    SetOrthographic(false);
    SetPriority(mainMenuCamera, LivePriority);
    SetPriority(shopCamera, IdlePriority);
    SetPriority(metaCamera, IdlePriority);
}

void CameraController::SetShopCameraActive() {
    SetPriority(mainMenuCamera, IdlePriority);
    SetPriority(shopCamera, LivePriority);
}

void CameraController::SetGameplayCameraActive() {
    if (mainMenuCamera) {
        mainMenuCamera->SetFollow(nullptr);
        mainMenuCamera->SetLookAt(nullptr);
    }
    SetPriority(mainMenuCamera, IdlePriority);
    SetPriority(gameplayCamera, LivePriority);
}

void CameraController::SetLevelCompleteCameraActive() {
    SetPriority(gameplayCamera, IdlePriority);
    SetPriority(levelCompleteCamera, LivePriority);
}

void CameraController::SetMetaCameraActive() {
    SetPriority(metaCamera, LivePriority);
    SetPriority(mainMenuCamera, IdlePriority);
    // Of the view switches, only SetMainMenuCameraActive turns this off again, so the way out of
    // the meta view has to pass through it to regain perspective.
    SetOrthographic(true);
}

void CameraController::SetPlayer() {
    PlayerController* player = world().FindObjectOfType<PlayerController>();
    // With no player in the world the point is null, which clears the targets of all three views.
    Transform* point = player ? player->LookAtPoint() : nullptr;
    for (const Ref<VirtualCamera>* view : {&gameplayCamera, &shopCamera, &levelCompleteCamera})
        if (*view) {
            (*view)->SetFollow(point);
            (*view)->SetLookAt(point);
        }
}

void CameraController::StopFollow() {
    if (!gameplayCamera) return;
    gameplayCamera->SetFollow(nullptr);
    gameplayCamera->SetLookAt(nullptr);
}

void CameraController::Reset() {
    SetPriority(gameplayCamera, IdlePriority);
    SetPriority(mainMenuCamera, LivePriority);
}

NoiseChannel* CameraController::ChannelPerlin() {
    _channelPerlin = gameplayCamera ? gameplayCamera->noise() : nullptr;
    return _channelPerlin;
}

void CameraController::CameraShake() {
    if (NoiseChannel* noise = ChannelPerlin()) noise->amplitudeGain = ShakeGain;
    // Sets the countdown rather than adding to it, so a second shake restarts the time instead of
    // stacking.
    _shakeTimer = ShakeSeconds;
}

void CameraController::Update() {
    if (_shakeTimer <= 0.0f) return;
    _shakeTimer -= time().deltaTime;
    // Reached only on the frame where the timer runs out; afterwards the early return leaves the
    // noise gain alone.
    if (_shakeTimer <= 0.0f)
        if (NoiseChannel* noise = ChannelPerlin()) noise->amplitudeGain = 0.0f;
}

void CameraController::StartCameraZoom() {
    StartRoutine(CameraZoom());
}

Routine CameraController::CameraZoom() {
    if (!isZoomEnable) co_return;
    VibrationService::SlowMoEffect();
    if (_slowMoPraise) _slowMoPraise->ShowPraise();
    // Cleared before the first co_await, so a zoom requested while this one runs ends at the check
    // above and cannot save the slowed fixed step as the normal one.
    isZoomEnable = false;

    Time& clock = world().time();
    const float fixedStep = clock.fixedDeltaTime;
    clock.timeScale = SlowMotionScale;
    // The step shrinks with the time scale, but by twice the factor: at a scale of 0.25, a step of
    // 0.02 would become 0.01.
    clock.fixedDeltaTime *= 2.0f * SlowMotionScale;

    const float startField = gameplayCamera ? gameplayCamera->lens.fieldOfView : 0.0f;
    const float target = startField - _zoomField;
    // Each frame closes a fraction of the remaining gap, so the target is approached but hardly
    // met; the loop stops within one degree. From 60 towards 40 at a fraction of 0.5 it goes 50,
    // 45, 42.5, 41.25, 40.625 and ends. The camera is tested again after every wait because it may
    // be gone by then.
    while (gameplayCamera && gameplayCamera->lens.fieldOfView > target + 1.0f) {
        float& fov = gameplayCamera->lens.fieldOfView;
        // The clamp keeps a long frame from overshooting the target.
        fov += (target - fov) * std::clamp(_zoomSpeed * clock.deltaTime, 0.0f, 1.0f);
        co_await NextFrame();
    }
    co_await Wait(SlowMotionHoldSeconds);

    if (gameplayCamera) gameplayCamera->lens.fieldOfView = startField;
    // Back to the step it had, whatever touched the time scale meanwhile.
    clock.fixedDeltaTime = fixedStep;
    clock.timeScale = 1.0f;
    // The flag stays false through this extra wait, so the cool-down counts from the end of the
    // effect.
    StartRoutine(SwapEnableZoom());
}

Routine CameraController::SwapEnableZoom() {
    co_await Wait(ZoomCoolDownSeconds);
    isZoomEnable = true;
}

}  // namespace zb
