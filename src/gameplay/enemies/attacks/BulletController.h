#pragma once
#include <cstdint>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/gameplay/enemies/TrackedSeam.h"

namespace zb {

class Collider;
class EnemyFacade;
class PlayerHealthSeam;
class Rigidbody;

/// A pooled bullet. On its first contact it hurts the hero if what it hit is on one of the
/// damaged layers, and in every case goes back to its pool at the world origin. A bullet that
/// touches nothing for MaxFlightTime goes back too, so missed shots do not pile up.
class BulletController : public Component {
public:
    static constexpr float MaxFlightTime = 5.0f;  ///< scaled s

    /// The template's parts and the layers whose objects a hit hurts (the hero's).
    void Setup(zb::Rigidbody& rigidbody, zb::Collider& collider, uint32_t damagedLayers);
    /// Arms a freshly spawned bullet: the hero's health from the facade and the damage per hit.
    void Init(EnemyFacade& facade, int damage);

    zb::Rigidbody* Rigidbody() const { return _rigidbody.get(); }
    zb::Collider* Collider() const { return _collider.get(); }
    uint32_t damagedLayers() const { return _damagedLayers; }
    int damage() const { return _damage; }

    void OnCollisionEnter(const Collision& collision) override;

private:
    Routine ReleaseAfter(float seconds);
    void Release();

    TrackedSeam<PlayerHealthSeam> _playerHealthController;
    int _damage = 0;
    uint32_t _damagedLayers = 0;
    Ref<zb::Rigidbody> _rigidbody;
    Ref<zb::Collider> _collider;
    bool _inFlight = false;  // only the first contact of a shot counts
};

}  // namespace zb
