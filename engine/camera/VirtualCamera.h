#pragma once
#include <cstdint>
#include <memory>

#include "engine/camera/CameraState.h"
#include "engine/camera/LensSettings.h"
#include "engine/camera/NoiseChannel.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace zb {

/// Frame of the follow offset.
enum class FollowBinding {
    World,        ///< offset along world axes (the camera keeps its heading as the target turns)
    TargetLocal,  ///< offset along the target's own axes (the camera swings round with it)
};

/// A view for the camera brain: where the camera should be, where it should look and with which
/// lens. The enabled view with the highest priority drives the real camera; among equals the most
/// recently activated one wins (enabling a view or changing its priority activates it).
/// With a follow target the view moves its own object to target + offset (damped); with a look-at
/// target it turns its object toward target + offset (damped). Without targets it stays where
/// its object is, so clearing a target leaves the camera in place.
class VirtualCamera : public Component {
public:
    Vec3 followOffset{0.0f, 3.0f, -8.0f};
    FollowBinding binding = FollowBinding::World;
    Vec3 lookAtOffset{0.0f, 0.0f, 0.0f};
    /// Seconds to close 99% of the gap to the follow goal, per world axis; 0 is rigid.
    Vec3 positionDamping{0.5f, 0.5f, 0.5f};
    /// Seconds to close 99% of the turn toward the look-at goal; 0 is rigid.
    float rotationDamping = 0.3f;
    LensSettings lens{};

    int priority() const { return _priority; }
    /// Sets the priority and counts as activating the view.
    void SetPriority(int value);

    void SetFollow(Transform* target);
    Transform* follow() const;
    void SetLookAt(Transform* target);
    Transform* lookAt() const;

    /// Gives the view a shake channel (seeded from the world's random source when `seed` is 0).
    NoiseChannel& AddNoise(NoiseProfile profile = {}, uint32_t seed = 0);
    /// The shake channel, or nullptr when the view has none.
    NoiseChannel* noise() const { return _noise.get(); }

    /// Moves and turns the view toward its targets by `dt` seconds of damping and advances the
    /// noise. The brain calls it once per frame for every enabled view.
    void UpdateState(float dt);
    /// The view's camera state this frame, noise included.
    CameraState state() const;
    /// Makes the next UpdateState jump straight to its goals (no damping).
    void Snap() { _snap = true; }

    /// Increases each time the view is enabled or its priority changes; larger is more recent.
    uint64_t activationStamp() const { return _activation; }

    void OnEnable() override;

private:
    void Activate();

    int _priority = 10;
    Ref<GameObject> _follow;
    Ref<GameObject> _lookAt;
    std::unique_ptr<NoiseChannel> _noise;
    uint64_t _activation = 0;
    bool _snap = true;
};

}  // namespace zb
