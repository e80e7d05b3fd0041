/*
 * Links each physical limb that has a CopyLimb to its joint, to the body it hangs from and to the
 * animated limb of the same name. Setup needs the animated body set and both trees complete, as it
 * looks everything up once and stores the result.
 */
#include "src/gameplay/player/SetupPhysicalBody.h"

#include "engine/log/Log.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "src/gameplay/player/CopyLimb.h"

namespace zb {

Transform* SetupPhysicalBody::animatedBody() const {
    GameObject* go = _animatedBody.get();
    return go ? &go->transform() : nullptr;
}

void SetupPhysicalBody::SetAnimatedBody(Transform* root) {
    _animatedBody = root ? &root->gameObject() : nullptr;
}

void SetupPhysicalBody::Setup() {
    std::vector<CopyLimb*> limbs;
    gameObject().GetComponentsInChildren<CopyLimb>(limbs);
    for (CopyLimb* limb : limbs) {
        auto* joint = limb->gameObject().GetComponent<ConfigurableJoint>();
        limb->SetConfigurableJoint(joint);
        // The search starts at the parent, since starting at the limb itself would return its own
        // body.
        if (joint) joint->SetConnectedBody(FindRigidbodyInParent(limb->transform().parent()));
        Transform* target = FindInChild(animatedBody(), limb->gameObject().name);
        // An unmatched name stores null, and CopyLimb then skips its update instead of failing.
        limb->SetTargetLimb(target);
        Log::Debug("SetupPhysicalBody: " + limb->gameObject().name + " -> " +
                   (target ? target->gameObject().name : std::string("none")));
    }
}

Rigidbody* SetupPhysicalBody::FindRigidbodyInParent(Transform* transform) {
    for (Transform* t = transform; t; t = t->parent())
        if (auto* rb = t->gameObject().GetComponent<Rigidbody>()) return rb;
    return nullptr;
}

Transform* SetupPhysicalBody::FindInChild(Transform* root, const std::string& name) {
    if (!root) return nullptr;
    for (Transform* child : root->children()) {
        if (child->gameObject().name == name) return child;
        if (Transform* found = FindInChild(child, name)) return found;
    }
    return nullptr;
}

}  // namespace zb
