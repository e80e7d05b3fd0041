#pragma once
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/gameplay/enemies/PlayerTargetSeam.h"
#include "src/gameplay/enemies/TrackedSeam.h"

namespace zb {

class BodyPart;
class Collider;

/// On every collider of an enemy limb: an impact from the hero's body or weapon damages the limb
/// by the contact's total impulse times the hero's attack rate; falling into the level's kill
/// zone (a trigger tagged "DeathTrigger") kills the enemy.
class RagdollCollider : public Component {
public:
    static constexpr const char* DeathTriggerTag = "DeathTrigger";

    /// Its limb (set by the limb when it first wakes).
    Ref<zb::BodyPart> BodyPart;

    explicit RagdollCollider(uint32_t applyDamageLayers = 0) : _applyDamageLayers(applyDamageLayers) {}

    zb::Collider* Collider() const { return _collider.get(); }
    uint32_t applyDamageLayers() const { return _applyDamageLayers; }
    void SetApplyDamageLayers(uint32_t mask) { _applyDamageLayers = mask; }
    /// The hero: the one the enemy's facade was given, else the first found in the world; looked
    /// up once, at the first hit.
    PlayerTargetSeam* controller();
    void SetController(PlayerTargetSeam* player) { _controller = player; }

    void Awake() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(zb::Collider& other) override;

private:
    Ref<zb::Collider> _collider;
    uint32_t _applyDamageLayers = 0;
    TrackedSeam<PlayerTargetSeam> _controller;
    bool _searched = false;
};

}  // namespace zb
