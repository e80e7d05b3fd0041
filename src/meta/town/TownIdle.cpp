/*
 * Animates an object around the pose it has at Start: bob and pulse are offsets from that stored
 * pose, so they never drift, while spin builds up on the current rotation.
 */
#include "src/meta/town/TownIdle.h"

#include <cmath>

#include "engine/math/Quat.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace zb {

void TownIdle::Start() {
    _basePosition = transform().localPosition;
    _baseScale = transform().localScale;
}

void TownIdle::Update() {
    const float dt = time().deltaTime;
    // The phase is in radians: at 0.5 cycles per second, one second adds about 3.14, half a wave.
    _phase += dt * cyclesPerSecond * 6.2831853f;
    Transform& t = transform();
    if (spinDegreesPerSecond != 0)
        t.localRotation = Quat::Euler(0, spinDegreesPerSecond * dt, 0) * t.localRotation;
    if (bobHeight != 0) t.localPosition = _basePosition + Vec3{0, std::sin(_phase) * bobHeight, 0};
    if (pulse != 0) t.localScale = _baseScale * (1 + std::sin(_phase) * pulse);
}

}  // namespace zb
