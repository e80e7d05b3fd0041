#include "engine/physics/detail/TransformSync.h"

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/scene/GameObject.h"

namespace zb::detail {

bool PoseChanged(const Vec3& p, const Quat& q, const Vec3& lp, const Quat& lq) {
    constexpr float kPos = 1e-5f, kRot = 1e-6f;
    if (std::fabs(p.x - lp.x) > kPos || std::fabs(p.y - lp.y) > kPos || std::fabs(p.z - lp.z) > kPos) return true;
    return 1.0f - std::fabs(Quat::Dot(q, lq)) > kRot;
}

void ReadPose(const BodyRecord& b, Vec3& p, Quat& q) {
    const Transform& t = b.component->transform();
    if (b.directChild && b.parentBody->inWorld) {
        const BodyRecord& parent = *b.parentBody;
        p = parent.lastPosition + parent.lastRotation * t.localPosition;
        q = (parent.lastRotation * t.localRotation).Normalized();
        return;
    }
    p = t.position();
    q = t.rotation();
}

void WritePose(BodyRecord& b, const Vec3& p, const Quat& q) {
    Transform& t = b.component->transform();
    if (b.directChild && b.parentBody->inWorld) {
        const BodyRecord& parent = *b.parentBody;
        const Quat inv = Quat::Inverse(parent.lastRotation);
        t.localPosition = inv * (p - parent.lastPosition);
        t.localRotation = (inv * q).Normalized();
    } else {
        t.SetPosition(p);
        t.SetRotation(q);
    }
    b.lastPosition = p;
    b.lastRotation = q;
}

void SyncBodiesFromTransforms(const std::vector<BodyRecord*>& ordered, btDiscreteDynamicsWorld& world) {
    for (BodyRecord* b : ordered) {
        b->movedThisStep = false;
        if (!b->inWorld) continue;
        Rigidbody& rb = *b->component;
        btRigidBody& body = *b->body;
        if (int layer = rb.gameObject().layer; layer != b->owner.layer) {
            b->owner.layer = layer;
            world.refreshBroadphaseProxy(&body);
        }
        // A body above this one was moved through physics: the hierarchy dragged this one along,
        // but it is its own body and stays where the simulation left it.
        if (b->parentBody && b->parentBody->movedThisStep) WritePose(*b, b->lastPosition, b->lastRotation);
        Vec3 p;
        Quat q;
        if (b->hasMoveTarget) {
            WritePose(*b, b->movePosition, b->moveRotation);
            p = b->movePosition;
            q = b->moveRotation;
            b->hasMoveTarget = false;
            b->movedThisStep = true;
        } else {
            ReadPose(*b, p, q);
        }
        btTransform pose(ToBt(q), ToBt(p + q * b->comOffset));
        if (rb.isKinematic()) {
            // Bullet derives the kinematic velocity from the last pose to this one.
            body.setWorldTransform(pose);
            if (b->teleport) {
                body.setInterpolationWorldTransform(pose);
                b->teleport = false;
            }
            b->lastPosition = p;
            b->lastRotation = q;
        } else if (b->movedThisStep || PoseChanged(p, q, b->lastPosition, b->lastRotation)) {
            body.setWorldTransform(pose);
            body.setInterpolationWorldTransform(pose);
            body.activate(true);
            b->lastPosition = p;
            b->lastRotation = q;
        }
        b->preVelocity = FromBt(body.getLinearVelocity());
        b->wasActive = body.isActive();
    }
}

void WriteBackPoses(const std::vector<BodyRecord*>& ordered) {
    for (BodyRecord* b : ordered) {
        if (!b->inWorld || b->component->isKinematic()) continue;
        btRigidBody& body = *b->body;
        if (!b->wasActive && !body.isActive()) continue;
        const btTransform& pose = body.getWorldTransform();
        Quat q = FromBt(pose.getRotation());
        WritePose(*b, FromBt(pose.getOrigin()) - q * b->comOffset, q);
    }
}

void SyncColliderPose(ColliderRecord& c, bool refreshAabb, btDiscreteDynamicsWorld& world) {
    if (!c.object) return;
    Collider& comp = *c.component;
    Transform& t = comp.transform();
    if (int layer = comp.gameObject().layer; layer != c.owner.layer) {
        c.owner.layer = layer;
        world.refreshBroadphaseProxy(c.object.get());
    }
    Vec3 p = t.TransformPoint(comp.center());
    Quat q = t.rotation();
    if (!PoseChanged(p, q, c.lastPosition, c.lastRotation)) return;
    c.object->setWorldTransform(ToBt(p, q));
    c.lastPosition = p;
    c.lastRotation = q;
    if (refreshAabb || !c.owner.hasBody) world.updateSingleAabb(c.object.get());
}

}  // namespace zb::detail
