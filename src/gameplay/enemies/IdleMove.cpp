/*
 * Turns the enemy toward the hero without moving it.
 */
#include "src/gameplay/enemies/IdleMove.h"

#include "src/gameplay/enemies/EnemyFacing.h"

namespace zb {

void IdleMove::LookAt() {
    EnemyFacing::FacePlayer(_facade);
}

}  // namespace zb
