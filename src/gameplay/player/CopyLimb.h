#pragma once
#include "engine/math/Quat.h"
#include "engine/scene/Component.h"

namespace zb {

class ConfigurableJoint;

/// On every physical ragdoll limb: each physics step it aims its joint's drive at the local
/// rotation of the same-named animated limb. Also the marker that a collider belongs to a
/// character's physical body (poles and landing checks look for it).
class CopyLimb : public Component {
public:
    /// The animated limb to copy; nullptr leaves the joint's target alone.
    Transform* TargetLimb() const;
    void SetTargetLimb(Transform* target);
    /// The limb's own joint.
    zb::ConfigurableJoint* ConfigurableJoint() const { return _configurableJoint.get(); }
    void SetConfigurableJoint(zb::ConfigurableJoint* joint) { _configurableJoint = joint; }
    /// The limb's local rotation when it first became active.
    const Quat& startRotation() const { return _startRotation; }

    void OnEnable() override;
    void FixedUpdate() override;

private:
    Ref<GameObject> _targetLimb;
    Ref<zb::ConfigurableJoint> _configurableJoint;
    Quat _targetInitialRotation{};  // kept for the data layout; nothing reads it
    Quat _startRotation{};
    bool _started = false;
};

}  // namespace zb
