#pragma once
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zb {

class ParticleSystem;
class PlayerHealthController;

/// The hero's pick-up of med kits, on the hip. The kits' triggers are met by the hero's own
/// limbs and weapon (two triggers never report each other), so the pick-up adds nothing to the
/// body's physics: the hip hears its own collider's entries and a kit passes on the entries of
/// every other limb below the hip.
class PlayerTrigger : public Component {
public:
    /// Above the hip, where a taken kit flies to.
    static constexpr Vec3 ApplyOffset{0.0f, 2.0f, 0.0f};

    Ref<PlayerHealthController> _playerHealthController;
    Ref<ParticleSystem> _healFX;

    /// A collider entered the hero's body: when it is an untaken med kit, the heal effect plays,
    /// the kit flies above the hero and its health is applied.
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace zb
