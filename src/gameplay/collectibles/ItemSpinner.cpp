/*
 * Spins the object by speed times frame time: 200 degrees per second over 0.02 s gives 4 degrees.
 */
#include "src/gameplay/collectibles/ItemSpinner.h"

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace zb {

void ItemSpinner::Update() {
    transform().Rotate({0, degreesPerSecond * time().deltaTime, 0}, true);
}

}  // namespace zb
