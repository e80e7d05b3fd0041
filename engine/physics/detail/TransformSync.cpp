/*
 * Carries poses from scene Transforms into Bullet before a step and back out after it. The two
 * passes share state in each BodyRecord: the last agreed pose, the local pose last written, and
 * whether the body was awake before the step. ReadPose and WritePose work from the parent record's
 * last pose, so a parent must come before its children in the list. Colliders with an object of
 * their own go through SyncColliderPose, which keeps a last pose in the same way.
 */
#include "engine/physics/detail/TransformSync.h"

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/scene/GameObject.h"

namespace zb::detail {

// Position is compared per axis. The rotation dot product is the cosine of half the angle between
// the two, so 1e-6 allows about 0.0028 rad (0.16 degrees). Its absolute value is taken because q
// and -q are the same rotation.
bool PoseChanged(const Vec3& p, const Quat& q, const Vec3& lp, const Quat& lq) {
    constexpr float kPos = 1e-5f, kRot = 1e-6f;
    if (std::fabs(p.x - lp.x) > kPos || std::fabs(p.y - lp.y) > kPos || std::fabs(p.z - lp.z) > kPos)
        return true;
    return 1.0f - std::fabs(Quat::Dot(q, lq)) > kRot;
}

void ReadPose(const BodyRecord& b, Vec3& p, Quat& q) {
    const Transform& t = *b.transform;
    if (b.directChild && b.parentBody->inWorld) {
        const BodyRecord& parent = *b.parentBody;
        p = parent.lastPosition + parent.lastRotation * t.localPosition;
        q = (parent.lastRotation * t.localRotation).Normalized();
        return;
    }
    p = t.position();
    q = t.rotation();
}

// The inverse of ReadPose: with an unrotated parent at x = 10, a world x of 12 is stored as local
// x = 2. The parent's last pose must already be the new one, or the limb would be placed against
// the old one.
void WritePose(BodyRecord& b, const Vec3& p, const Quat& q) {
    Transform& t = *b.transform;
    if (b.directChild && b.parentBody->inWorld) {
        const BodyRecord& parent = *b.parentBody;
        const Quat inv = Quat::Inverse(parent.lastRotation);
        t.localPosition = inv * (p - parent.lastPosition);
        t.localRotation = (inv * q).Normalized();
        // Untouched() compares against these copies and the parent's pose version. The other
        // branch clears `written`, so such a body is always read back.
        b.writtenLocalPosition = t.localPosition;
        b.writtenLocalRotation = t.localRotation;
        b.writtenAgainst = parent.poseVersion;
        b.written = true;
    } else {
        t.SetPosition(p);
        t.SetRotation(q);
        b.written = false;
    }
    b.SetLastPose(p, q);
}

namespace {
// The Transform still holds what the last write-back put there, against the same parent pose, so
// reading it back would only give the last pose again (to rounding). Most limbs, most steps.
bool Untouched(const BodyRecord& b) {
    if (!b.written || !b.directChild) return false;
    const BodyRecord& parent = *b.parentBody;
    const Transform& t = *b.transform;
    return parent.inWorld && parent.poseVersion == b.writtenAgainst &&
           t.localPosition == b.writtenLocalPosition && t.localRotation == b.writtenLocalRotation;
}
}  // namespace

void SyncBodiesFromTransforms(const std::vector<BodyRecord*>& ordered, btDiscreteDynamicsWorld& world,
                              const LayerMatrix& layers) {
    for (BodyRecord* b : ordered) {
        // Cleared before the inWorld test, so that children never see a flag left from an earlier
        // step.
        b->movedThisStep = false;
        if (!b->inWorld) continue;
        btRigidBody& body = *b->body;
        // Checked before the early exit below, so a limb that has not moved still takes a new
        // layer. The refresh makes Bullet build its overlap pairs again under the new filter.
        if (int layer = b->transform->gameObject().layer; layer != b->owner.layer) {
            b->owner.layer = layer;
            ProxyLayer::Of(layer, layers).ApplyTo(body);
            world.refreshBroadphaseProxy(&body);
        }
        const bool parentMoved = b->parentBody && b->parentBody->movedThisStep;
        if (!b->kinematic && !b->hasMoveTarget && !parentMoved && Untouched(*b)) {
            b->preVelocity = FromBt(body.getLinearVelocity());
            b->wasActive = body.isActive();
            continue;
        }
        // A body above this one was moved through physics: the hierarchy dragged this one along,
        // but it is its own body and stays where the simulation left it.
        if (parentMoved) WritePose(*b, b->lastPosition, b->lastRotation);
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
        // Bullet places a body by its centre of mass, so the rotated offset is added here and
        // WriteBackPoses subtracts it. Unrotated, y = 2 with an offset of 0.5 gives Bullet 2.5,
        // and 2.5 comes back as 2.
        btTransform pose(ToBt(q), ToBt(p + q * b->comOffset));
        if (b->kinematic) {
            // Bullet derives the kinematic velocity from the last pose to this one.
            body.setWorldTransform(pose);
            // With both transforms equal the derived velocity is zero, so the jump does not count
            // as a very fast movement.
            if (b->teleport) {
                body.setInterpolationWorldTransform(pose);
                b->teleport = false;
            }
            // WritePose has already made the move target the last pose, so PoseChanged alone would
            // see no difference; movedThisStep is what carries the target into Bullet. Velocity is
            // left as it was.
            b->SetLastPose(p, q);
        } else if (b->movedThisStep || PoseChanged(p, q, b->lastPosition, b->lastRotation)) {
            body.setWorldTransform(pose);
            body.setInterpolationWorldTransform(pose);
            body.activate(true);
            b->SetLastPose(p, q);
        }
        b->preVelocity = FromBt(body.getLinearVelocity());
        b->wasActive = body.isActive();
    }
}

void WriteBackPoses(const std::vector<BodyRecord*>& ordered) {
    for (BodyRecord* b : ordered) {
        if (!b->inWorld || b->kinematic) continue;
        btRigidBody& body = *b->body;
        // Skipped only when asleep both before and after the step. A body that fell asleep during
        // the step still has its final pose written.
        if (!b->wasActive && !body.isActive()) continue;
        const btTransform& pose = body.getWorldTransform();
        Quat q = FromBt(pose.getRotation());
        WritePose(*b, FromBt(pose.getOrigin()) - q * b->comOffset, q);
    }
}

void SyncColliderPose(ColliderRecord& c, bool refreshAabb, btDiscreteDynamicsWorld& world,
                      const LayerMatrix& layers) {
    if (!c.object) return;
    Collider& comp = *c.component;
    Transform& t = comp.transform();
    if (int layer = comp.gameObject().layer; layer != c.owner.layer) {
        c.owner.layer = layer;
        ProxyLayer::Of(layer, layers).ApplyTo(*c.object);
        world.refreshBroadphaseProxy(c.object.get());
    }
    // The tracked position is the collider's centre taken through the Transform, so it can change
    // when only the rotation or scale does.
    Vec3 p = t.TransformPoint(comp.center());
    Quat q = t.rotation();
    if (!PoseChanged(p, q, c.lastPosition, c.lastRotation)) return;
    c.object->setWorldTransform(ToBt(p, q));
    c.lastPosition = p;
    c.lastRotation = q;
    if (refreshAabb || !c.owner.hasBody) world.updateSingleAabb(c.object.get());
}

}  // namespace zb::detail
