#pragma once
#include <vector>

#include "engine/camera/CameraState.h"
#include "engine/scene/Ref.h"

namespace zb {

class World;
class FrameLoop;
class Camera;
class VirtualCamera;

/// Brain options.
struct CameraBrainSettings {
    float defaultBlendTime = 0.8f;  ///< seconds of ease in-out between views; 0 cuts
    bool ignoreTimeScale = false;   ///< blend and damp in real time instead of scaled time
};

/// Drives the real camera (Camera::Main) from the virtual cameras of every scene: updates each
/// enabled view, picks the live one (highest priority; ties go to the most recently activated),
/// and blends position, rotation and lens from the previous view to it with an ease in-out.
/// The very first view is cut to. Without any enabled view the camera is left where it is.
class CameraBrain {
public:
    explicit CameraBrain(CameraBrainSettings settings = {}) : _settings(settings) {}

    /// Binds this brain in world.services() and runs Update in FrameLoop::Phase::Camera. The brain
    /// must outlive the loop's use of it.
    void Install(World& world, FrameLoop& loop);

    /// One camera frame of `dt` seconds (the installed hook passes the frame's scaled or real
    /// delta, per settings).
    void Update(World& world, float dt);

    VirtualCamera* liveCamera() const { return _live.get(); }
    bool isBlending() const { return _blending; }
    /// Eased progress of the running blend, 0..1 (1 when not blending).
    float blendWeight() const;
    void SetBlendTime(float seconds) { _settings.defaultBlendTime = seconds; }
    float blendTime() const { return _settings.defaultBlendTime; }
    /// The state written to the camera last frame.
    const CameraState& output() const { return _output; }
    bool hasOutput() const { return _hasOutput; }

private:
    CameraBrainSettings _settings;
    std::vector<VirtualCamera*> _views;  // reused each frame
    Ref<VirtualCamera> _live;
    Ref<VirtualCamera> _from;  // previous live view while it can still be evaluated
    CameraState _fromState{};  // snapshot used when the previous view is gone or a blend was cut short
    CameraState _output{};
    bool _hasOutput = false;
    bool _blending = false;
    float _blendElapsed = 0.0f;
    float _blendDuration = 0.0f;
};

}  // namespace zb
