/*
 * Bobs and spins its object in local space, offsetting from the position held at Awake, so the bob
 * cannot drift.
 */
#include "src/gameplay/enemies/gold/AimMarker.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace zb {

void AimMarker::Awake() {
    _restPosition = transform().localPosition;
}

void AimMarker::Update() {
    const float dt = time().deltaTime;
    // Wrapped to one bob, which keeps the sine's input small.
    _phase = std::fmod(_phase + dt * bobPerSecond, 1.0f);
    transform().localPosition = _restPosition + Vec3{0, bobHeight * std::sin(_phase * 2 * Mathf::PI), 0};
    transform().localRotation = Quat::Euler(0, spinSpeed * dt, 0) * transform().localRotation;
}

}  // namespace zb
