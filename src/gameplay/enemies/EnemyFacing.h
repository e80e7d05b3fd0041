#pragma once
#include "engine/math/Vec3.h"

namespace zb {

class EnemyFacade;

/// The steering both movement behaviours share: the unit direction from the enemy's hip to the
/// hero's hip, and turning the hip joint toward it.
class EnemyFacing {
public:
    /// False (and no direction) when there is no hero, no hip, or the two hips coincide.
    static bool DirectionToPlayer(const EnemyFacade& facade, Vec3* direction);
    /// Sets the hip joint's target to face the hero about the vertical axis; no hero, no change.
    static void FacePlayer(const EnemyFacade& facade);
};

}  // namespace zb
