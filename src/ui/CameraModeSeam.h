#pragma once

namespace zb {

/// The camera views the interface and the game state machine switch between. The game scene's
/// camera controller serves these; until it is bound, the installer binds a seam that does
/// nothing.
class CameraModeSeam {
public:
    virtual ~CameraModeSeam() = default;
    virtual void SetMainMenuCameraActive() = 0;
    virtual void SetShopCameraActive() = 0;
    virtual void SetGameplayCameraActive() = 0;
    virtual void SetLevelCompleteCameraActive() = 0;
    virtual void SetMetaCameraActive() = 0;
};

/// No camera controller yet: the view stays where the scene put it.
class NullCameraModeSeam : public CameraModeSeam {
public:
    void SetMainMenuCameraActive() override {}
    void SetShopCameraActive() override {}
    void SetGameplayCameraActive() override {}
    void SetLevelCompleteCameraActive() override {}
    void SetMetaCameraActive() override {}
};

}  // namespace zb
