#pragma once
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace zb {

/// Read-only access to the hero's hip pieces, set by the builder. Nothing in the game needs it;
/// tools and tests find the hip through it.
class PlayerFacade : public Component {
public:
    void SetHip(Transform& hipTransform, Rigidbody& hipRigidbody, zb::ConfigurableJoint* hipJoint,
                zb::ConstantForce* hipForce) {
        _hipTransform = &hipTransform.gameObject();
        _hipRigidbody = &hipRigidbody;
        _hipJoint = hipJoint;
        _hipForce = hipForce;
    }

    Transform* HipTransform() const { return _hipTransform ? &_hipTransform->transform() : nullptr; }
    Rigidbody* HipRigidbody() const { return _hipRigidbody.get(); }
    /// nullptr once the hip joint was destroyed (the level was lost).
    zb::ConfigurableJoint* HipJoint() const { return _hipJoint.get(); }
    zb::ConstantForce* HipForce() const { return _hipForce.get(); }

private:
    Ref<GameObject> _hipTransform;
    Ref<Rigidbody> _hipRigidbody;
    Ref<zb::ConfigurableJoint> _hipJoint;
    Ref<zb::ConstantForce> _hipForce;
};

}  // namespace zb
