/*
 * Each physics step, hands the joint a target rotation worked out from the animated limb's local
 * rotation and the one saved on first enable.
 */
#include "src/gameplay/player/CopyLimb.h"

#include "engine/physics/ConfigurableJoint.h"
#include "engine/scene/GameObject.h"

namespace zb {

Transform* CopyLimb::TargetLimb() const {
    GameObject* go = _targetLimb.get();
    return go ? &go->transform() : nullptr;
}

void CopyLimb::SetTargetLimb(Transform* target) {
    _targetLimb = target ? &target->gameObject() : nullptr;
}

void CopyLimb::OnEnable() {
    if (_started) return;
    _started = true;
    _startRotation = transform().localRotation;
}

void CopyLimb::FixedUpdate() {
    Transform* target = TargetLimb();
    zb::ConfigurableJoint* joint = _configurableJoint.get();
    if (!target || !joint) return;
    // When the animated limb is at the start rotation, the product is identity.
    joint->SetTargetRotation(Quat::Inverse(target->localRotation) * _startRotation);
}

}  // namespace zb
