/*
 * Derives a body's shape, centre of mass and inertia from its solid colliders, then pushes its
 * settings into the btRigidBody. BuildBodyShape leaves the centre offset and inertia in the
 * record, and ApplyBodySettings passes that inertia to Bullet, so a rebuild has to come first.
 */
#include "engine/physics/detail/BodyBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ShapeBuilder.h"
#include "engine/scene/GameObject.h"

namespace zb::detail {

btCollisionShape* BuildBodyShape(BodyRecord& b, btCollisionShape& empty, const Vec3& pivotPos,
                                 const Quat& pivotRot, float mass) {
    // This frees the compound of an earlier build, so a btRigidBody that used it must be given the
    // returned shape before it is used again.
    b.compound.reset();
    btCollisionShape* shape = &empty;
    const Quat invPivot = Quat::Inverse(pivotRot);
    btVector3 inertia(1, 1, 1);
    Vec3 com{};

    struct Part {
        Vec3 pos;
        Quat rot;
        float volume;
    };
    thread_local std::vector<Part> parts;  // kept: rebuilding a body in play allocates no list
    // The list outlives the call, so old entries are cleared; from here parts[i] belongs to
    // b.solids[i].
    parts.clear();
    parts.reserve(b.solids.size());
    for (ColliderRecord* c : b.solids) {
        Transform& ct = c->component->transform();
        Vec3 wc = ct.TransformPoint(c->component->center());
        parts.push_back(Part{invPivot * (wc - pivotPos), (invPivot * ct.rotation()).Normalized(),
                             ShapeVolume(*c->shape)});
    }

    if (b.solids.empty()) {
        // A body without solid colliders still moves; give it the inertia of a small ball.
        float i = 0.4f * mass * 0.01f;
        // A solid ball has 0.4 * m * r * r, here with r = 0.1 m: a mass of 10 gives 0.04 on each
        // axis.
        inertia = btVector3(i, i, i);
    } else if (b.solids.size() == 1 && std::fabs(std::fabs(parts[0].rot.w) - 1.0f) < 1e-6f) {
        // The test takes |w| near 1 because q and -q are the same rotation. The collider's centre
        // becomes the body's origin, so no compound is needed to hold an offset.
        shape = b.solids[0]->shape.get();
        com = parts[0].pos;
        shape->calculateLocalInertia(mass, inertia);
        b.solids[0]->childIndex = 0;
    } else {
        float total = 0;
        for (const Part& p : parts) {
            // Volumes 1 and 3 at x = 0 and x = 4 put the centre at 12 / 4 = 3; a mass of 8 is
            // later shared as 2 and 6.
            com += p.pos * p.volume;
            total += p.volume;
        }
        com = com / total;
        b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
        inertia = btVector3(0, 0, 0);
        for (size_t i = 0; i < b.solids.size(); ++i) {
            const Part& p = parts[i];
            // Bullet takes the body's origin as its centre of mass, so the children are shifted to
            // put the weighted centre at zero.
            btVector3 offset = ToBt(p.pos - com);
            b.compound->addChildShape(btTransform(ToBt(p.rot), offset), b.solids[i]->shape.get());
            b.solids[i]->childIndex = static_cast<int>(i);
            // Parallel axes on the diagonal: good enough for game bodies.
            float m = mass * p.volume / total;
            btVector3 local;
            b.solids[i]->shape->calculateLocalInertia(m, local);
            btVector3 o2 = offset * offset;
            // Each axis gains the mass times the squared distance from it: 2 kg at an offset of
            // (-3, 0, 0) adds (0, 18, 18).
            inertia += local + btVector3(o2.y() + o2.z(), o2.x() + o2.z(), o2.x() + o2.y()) * m;
        }
        shape = b.compound.get();
    }
    b.comOffset = com;
    b.localInertia = inertia;
    return shape;
}

// Drag d becomes a damping of 1 - exp(-d), so a drag of 1 gives about 0.632 and leaves about 37%
// of the speed after a second. Negative drag counts as 0, and the result is capped at 0.999.
void ApplyBodySettings(BodyRecord& b, const Vec3& gravity) {
    const RigidbodySettings& s = b.component->settings();
    btRigidBody& body = *b.body;
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (s.isKinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        body.setMassProps(std::max(1e-4f, s.mass), b.localInertia);
    }
    // setMassProps marks a body of zero mass as static. Writing back the flags read earlier
    // removes that mark, so a kinematic body is kinematic alone.
    body.setCollisionFlags(flags);
    body.updateInertiaTensor();

    int bf = body.getFlags();
    // Without this flag Bullet would replace the body's own zero gravity with the world's when it
    // is added.
    bf = s.useGravity ? (bf & ~BT_DISABLE_WORLD_GRAVITY) : (bf | BT_DISABLE_WORLD_GRAVITY);
    body.setFlags(bf);
    body.setGravity(s.useGravity && !s.isKinematic ? ToBt(gravity) : btVector3(0, 0, 0));
    // Per-second drag to Bullet's per-step fraction form.
    body.setDamping(std::min(0.999f, 1.0f - std::exp(-std::max(0.0f, s.drag))),
                    std::min(0.999f, 1.0f - std::exp(-std::max(0.0f, s.angularDrag))));
    auto freeze = [&](RigidbodyConstraints f) { return HasFlag(s.constraints, f) ? 0.0f : 1.0f; };
    body.setLinearFactor(btVector3(freeze(RigidbodyConstraints::FreezePositionX),
                                   freeze(RigidbodyConstraints::FreezePositionY),
                                   freeze(RigidbodyConstraints::FreezePositionZ)));
    body.setAngularFactor(btVector3(freeze(RigidbodyConstraints::FreezeRotationX),
                                    freeze(RigidbodyConstraints::FreezeRotationY),
                                    freeze(RigidbodyConstraints::FreezeRotationZ)));
    if (s.collisionDetection == CollisionDetectionMode::Continuous) {
        float r = 1e9f;
        for (ColliderRecord* c : b.solids) r = std::min(r, c->shapeRadius);
        // With no solids r is still 1e9, so a small default radius is used instead.
        if (r > 1e8f || r <= 0) r = 0.05f;
        // Bullet sweeps a sphere once a step's motion exceeds the threshold. The smallest collider
        // sets both values: r = 0.25 gives a threshold of 0.25 and a sphere of 0.2. A threshold of
        // 0 turns sweeping off.
        body.setCcdMotionThreshold(std::max(0.005f, r));
        body.setCcdSweptSphereRadius(std::max(0.004f, r * 0.8f));
    } else {
        body.setCcdMotionThreshold(0);
        body.setCcdSweptSphereRadius(0);
    }
}

}  // namespace zb::detail
