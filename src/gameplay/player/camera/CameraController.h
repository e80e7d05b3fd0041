#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/gameplay/enemies/CameraEffectsSeam.h"
#include "src/ui/CameraModeSeam.h"

namespace zb {

class NoiseChannel;
class SlowMoPraiseSeam;
class UIFacade;
class VirtualCamera;

/// Switches the game scene's camera between its five views (main menu, shop, gameplay, level
/// complete, town), points the hero-bound views at the hero, shakes the gameplay view on hard
/// hits and runs the slow-motion zoom when a head comes off. One per game scene.
class CameraController : public Component, public CameraModeSeam, public CameraEffectsSeam {
public:
    static constexpr int LivePriority = 10;
    static constexpr int IdlePriority = 1;
    static constexpr float ShakeGain = 2.0f;
    static constexpr float ShakeSeconds = 0.2f;
    static constexpr float SlowMotionScale = 0.3f;
    static constexpr float SlowMotionHoldSeconds = 0.3f;  ///< scaled
    static constexpr float ZoomCoolDownSeconds = 7.5f;    ///< scaled, after the zoom ends

    /// The praise seam may be absent (nothing is shown then).
    void Construct(UIFacade* uiFacade, SlowMoPraiseSeam* slowMoPraise = nullptr);
    void Inject(const Container& container) override;

    // Scene data: the five views.
    Ref<VirtualCamera> mainMenuCamera, shopCamera, gameplayCamera, levelCompleteCamera, metaCamera;
    float _zoomSpeed = 10.0f;
    /// Degrees of field of view the zoom takes away.
    float _zoomField = 20.0f;
    /// The slow-motion zoom may start.
    bool isZoomEnable = true;

    // --- Views ---
    void SetMainMenuCameraActive() override;
    void SetShopCameraActive() override;
    void SetGameplayCameraActive() override;
    void SetLevelCompleteCameraActive() override;
    void SetMetaCameraActive() override;
    /// LevelLoaded: the gameplay, shop and level-complete views follow and look at the hero.
    void SetPlayer();
    /// LevelFail: the gameplay view stays where it is.
    void StopFollow();
    /// Reset: back to the main menu view.
    void Reset();

    // --- Effects ---
    /// A 0.2 s strong shake of the gameplay view; a new one restarts it.
    void CameraShake() override;
    /// Starts CameraZoom on this object (it outlives the level that asked).
    void StartCameraZoom() override;
    /// Slow motion at 0.3 with a zoom in, then everything back; no-op while cooling down.
    Routine CameraZoom();
    /// Re-enables the zoom 7.5 s later.
    Routine SwapEnableZoom();

    float shakeTimer() const { return _shakeTimer; }

    /// Subscribes to LevelLoaded, LevelFail and Reset.
    void Awake() override;
    void Update() override;

private:
    NoiseChannel* ChannelPerlin();
    static void SetPriority(const Ref<VirtualCamera>& view, int priority);
    void SetOrthographic(bool orthographic);

    UIFacade* _uiFacade = nullptr;
    SlowMoPraiseSeam* _slowMoPraise = nullptr;
    float _shakeTimer = 0.0f;
    NoiseChannel* _channelPerlin = nullptr;
};

}  // namespace zb
