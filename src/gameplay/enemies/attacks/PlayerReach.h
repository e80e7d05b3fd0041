#pragma once
#include "engine/math/Vec3.h"

namespace zb {

class EnemyFacade;
class PlayerHealthSeam;
class Transform;

/// How an attack reaches the hero through its enemy's facade: the hero's hip, its health, and
/// the hip-to-hip distance every attack measures its range by.
class PlayerReach {
public:
    /// The hero's hip; nullptr while the enemy has no hero.
    static Transform* Hip(const EnemyFacade& facade);
    /// The hero's health; nullptr when the hero has none.
    static PlayerHealthSeam* Health(const EnemyFacade& facade);
    /// Metres from the enemy's hip body to the hero's hip; false (and `distance` untouched)
    /// without a hero or a hip.
    static bool Distance(const EnemyFacade& facade, float* distance);
};

}  // namespace zb
