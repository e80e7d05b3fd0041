#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/gameplay/enemies/IAttack.h"

namespace zb {

class AudioSourceManager;
class ObjectPool;

/// The pink enemy's gun, at any distance: it shoots a pooled bullet at the hero's hip about
/// every cooldown (each frame's check moves the threshold by up to ±0.3 s, so shooters drift out
/// of step) and plays its shooting animation all the while.
class BaseRangeAttack : public Component, public IAttack {
public:
    static constexpr float CooldownJitter = 0.3f;  ///< s, either way

    void Construct(zb::AudioSourceManager* audioSourceManager);
    void Inject(const Container& container) override;
    /// Character data: the muzzle point and the impulse (N·s) given to each bullet.
    void Setup(Transform* bulletCreator, float speed);

    void Awake() override;
    void Init(EnemyFacade& facade, EnemyController& controller) override;
    void Attack() override;

    float timer() const { return _timer; }
    float speed() const { return _speed; }
    Transform* bulletCreator() const;

private:
    void Fire(EnemyFacade& facade, EnemyController& controller);

    zb::AudioSourceManager* _audioSourceManager = nullptr;
    ObjectPool* _pool = nullptr;
    Ref<EnemyFacade> _facade;
    Ref<EnemyController> _controller;
    float _timer = 0;
    float _speed = 0;
    Ref<GameObject> _bulletCreator;
    bool _warnedNoPool = false;
};

}  // namespace zb
