#pragma once
#include "engine/math/Vec3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/gameplay/enemies/IAttack.h"

namespace zb {

class ObjectPool;
class TweenManager;

/// The green enemy's bomb lob, at any distance and over and over: after a random 0.1–2 s pause
/// it plays its throw, lets go of a pooled bomb (a pumpkin for the Halloween thrower) on a 45°
/// arc toward the hero's hip, and its empty hand grows a new bomb within a second. A cycle takes
/// 2.18 s plus the pause.
class AreaRangeAttack : public Component, public IAttack {
public:
    static constexpr float MinPause = 0.1f;    ///< s before a throw, drawn uniformly …
    static constexpr float MaxPause = 2.0f;    ///< … up to this
    static constexpr float ThrowTime = 0.83f;  ///< s from the throw animation to letting go
    static constexpr float EmptyHandTime = 0.35f;
    static constexpr float RegrowTime = 1.0f;  ///< s the held bomb takes to grow back

    /// Character data: the throwing hand's point, the bomb model held there, and whether it
    /// throws pumpkins.
    void Setup(Transform* bombCreator, GameObject* bombModel, bool isHalloweenEnemy);

    void Awake() override;
    void Init(EnemyFacade& facade, EnemyController& controller) override;
    void Attack() override;

    /// The launch speed of a 45° lob covering `fromTo` under a gravity of 15 m/s². The throw
    /// multiplies it by the aim plus straight up, which is longer than a unit vector, so the
    /// bomb lands on the hero under twice that gravity (BombController::LobGravity). 0 where no
    /// finite speed exists.
    static float BallisticVelocity(const Vec3& fromTo);

    /// A throw cycle is under way.
    bool attacking() const { return isAttack; }
    bool IsHalloweenEnemy() const { return _isHalloweenEnemy; }
    void IsHalloweenEnemy(bool value) { _isHalloweenEnemy = value; }
    GameObject* bombModel() const { return _bombModel.get(); }
    Transform* bombCreator() const;

private:
    Routine Throw();
    void Launch(EnemyFacade& facade, EnemyController& controller);

    ObjectPool* _pool = nullptr;
    TweenManager* _tweens = nullptr;
    Ref<EnemyFacade> _facade;
    Ref<EnemyController> _controller;
    bool isAttack = false;
    Ref<GameObject> _bombCreator;
    Ref<GameObject> _bombModel;
    Vec3 _bombModelScale{1, 1, 1};  // the held bomb's size at rest
    bool _isHalloweenEnemy = false;
    bool _warnedNoPool = false;
};

}  // namespace zb
