/*
 * Turns the object by speed times the frame's delta time, so the rate does not depend on the frame
 * rate.
 */
#include "src/gameplay/world/Demo2.h"

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace zb {

void Demo2::Update() {
    transform().Rotate({0, speed * time().deltaTime, 0});
}

}  // namespace zb
