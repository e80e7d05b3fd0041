/*
 * Adds its force to the physics world on enabling and takes it out on disabling or destruction,
 * with _slot keeping the value that AddConstantForce returned.
 */
#include "engine/physics/ConstantForce.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"
#include "engine/scene/World.h"

namespace zb {

ConstantForce::ConstantForce(Vec3 f, Vec3 t) : force(f), torque(t) {}

ConstantForce::~ConstantForce() {
    if (_physics) _physics->RemoveConstantForce(*this);
}

void ConstantForce::OnEnable() {
    if (_physics) return;
    if (PhysicsWorld* pw = PhysicsWorld::Of(world())) _slot = pw->impl().AddConstantForce(*this);
}

void ConstantForce::OnDisable() {
    if (_physics) _physics->RemoveConstantForce(*this);
}

}  // namespace zb
