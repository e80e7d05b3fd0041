#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/gameplay/enemies/TrackedSeam.h"

namespace zb {

class AudioSourceManager;
class Collider;
class ConstantForce;
class EnemyFacade;
class GameObject;
class ParticleSystem;
class PlayerHealthSeam;
class Rigidbody;

/// A pooled bomb (or pumpkin). Its fuse burns while it flies; the first thing it touches sets it
/// off: sound, blast effect, the model gone, and damage only if the hero's hip is within
/// BlastRadius. It goes back to its own pool a second later, or after UnusedLifetime if it never
/// touches anything. Extra gravity makes the lob fall as fast as the throw assumes.
class BombController : public Component {
public:
    static constexpr float BlastRadius = 3.0f;     ///< m from the bomb to the hero's hip
    static constexpr float UnusedLifetime = 4.0f;  ///< scaled s of flight without a contact
    static constexpr float AfterBlastTime = 1.0f;  ///< scaled s the blast effect gets to play
    /// m/s² the throw's launch speed is worked out for (see AreaRangeAttack::BallisticVelocity).
    static constexpr float LobGravity = 30.0f;

    /// The template's parts.
    struct Parts {
        zb::Rigidbody* rigidbody = nullptr;
        zb::Collider* collider = nullptr;
        GameObject* model = nullptr;  ///< hidden when it goes off
        ParticleSystem* explosionFX = nullptr;
        ParticleSystem* fuseFX = nullptr;
        zb::ConstantForce* extraGravity = nullptr;  ///< tops the world's gravity up to LobGravity
    };

    void Setup(const Parts& parts);
    /// Arms a freshly spawned bomb: the hero's health and hip and the sound service from the
    /// facade, the damage of a blast; lights the fuse and lets it fly.
    void Init(EnemyFacade& facade, int damage);

    zb::Rigidbody* Rigidbody() const { return _rigidbody.get(); }
    GameObject* model() const { return _model.get(); }
    int damage() const { return _damage; }
    /// It went off since its last Init.
    bool exploded() const { return _exploded; }

    void OnCollisionEnter(const Collision& collision) override;

private:
    void Explode();
    Routine ReleaseAfter(float seconds);

    TrackedSeam<PlayerHealthSeam> _playerHealthController;
    zb::AudioSourceManager* _audioSourceManager = nullptr;
    Ref<GameObject> _playerTransform;  // the hero's hip
    int _damage = 0;
    Ref<zb::Rigidbody> _rigidbody;
    Ref<zb::Collider> _collider;
    Ref<GameObject> _model;
    Ref<ParticleSystem> _explosionFX;
    Ref<ParticleSystem> _fuseFX;
    Ref<zb::ConstantForce> _extraGravity;
    bool _armed = false;
    bool _exploded = false;
};

}  // namespace zb
