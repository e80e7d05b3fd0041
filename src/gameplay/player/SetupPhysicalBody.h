#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace zb {

class Rigidbody;

/// Authoring step that wires a freshly built ragdoll to its animated skeleton: every CopyLimb
/// below this object gets its own joint, the joint's connected body (the nearest body above the
/// limb) and the same-named animated limb as its target. Limb names must be unique and match.
class SetupPhysicalBody : public Component {
public:
    Transform* animatedBody() const;
    void SetAnimatedBody(Transform* root);

    /// Wires every CopyLimb among the active descendants, in hierarchy order.
    void Setup();
    /// First Rigidbody from `transform` up to the root; nullptr when there is none.
    static Rigidbody* FindRigidbodyInParent(Transform* transform);
    /// Depth-first in child order, each child's name tested before descending into it.
    static Transform* FindInChild(Transform* root, const std::string& name);

private:
    Ref<GameObject> _animatedBody;
};

}  // namespace zb
