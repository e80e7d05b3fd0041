#pragma once
#include <vector>

#include "engine/pool/ObjectPool.h"
#include "engine/tween/TweenManager.h"
#include "src/gameplay/player/controller/PlayerHealthSeam.h"
#include "tests/gameplay/enemies/EnemyArena.h"

namespace zb {
class BombController;
class Rigidbody;
}  // namespace zb

namespace zb::test {

/// Stands in for the hero's health: every hit is recorded.
class CountingHealth : public Component, public PlayerHealthSeam {
public:
    std::vector<int> hits;
    int total() const;
    void HideHealthBar() override {}
    void ShowHealthBar() override {}
    void ApplyDamage(int damage) override { hits.push_back(damage); }
};

/// The enemy arena with what attacks need: tweens, the projectile pools and a hero that is only
/// a held body on the hero layer (a capsule, its centre the hip) with a counting health.
class AttackArena : public EnemyArena {
public:
    AttackArena();

    /// The hero with its hip at `hip`; call once.
    void CreateTarget(const Vec3& hip);
    /// Moves the hero's hip (the body goes with it).
    void MoveTarget(const Vec3& hip);
    Vec3 TargetHip() const;
    /// Hits the hero took so far.
    int Hits() const { return static_cast<int>(health->hits.size()); }

    /// Frames of 1/60 s; every bomb that goes off meanwhile leaves where it was in `blasts`.
    void SimulateWatchingBombs(float seconds);
    std::vector<Vec3> blasts;

    TweenManager tweens{world().time()};
    ObjectPool pool{world()};
    CountingHealth* health = nullptr;
    Rigidbody* targetBody = nullptr;

private:
    std::vector<BombController*> _armed;
};

}  // namespace zb::test
