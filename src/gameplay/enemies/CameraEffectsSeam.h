#pragma once

namespace zb {

/// The camera effects combat asks for. The game scene's camera controller serves them; it owns
/// the shake's length and the slow motion's cool-down.
class CameraEffectsSeam {
public:
    virtual ~CameraEffectsSeam() = default;
    /// A short strong shake of the gameplay view (a limb broke, a slam landed).
    virtual void CameraShake() = 0;
    /// The slow-motion zoom with its praise (a head broke); ignored while cooling down.
    virtual void StartCameraZoom() = 0;
};

}  // namespace zb
