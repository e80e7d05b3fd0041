#pragma once
// Private to engine/physics: what the world keeps per body, collider and joint.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/detail/AngularLimitGate.h"

namespace zb {
class Collider;
class Rigidbody;
class ConfigurableJoint;
class Transform;
}  // namespace zb

namespace zb::detail {

struct BodyRecord;
struct ColliderRecord;
class DriveConstraint;

/// Hung on every Bullet collision object (user pointer): who it is, for filtering and reports.
struct CollisionOwner {
    enum class Kind : uint8_t { Body, Static, Trigger };
    Kind kind = Kind::Static;
    bool dynamic = false;  ///< a non-kinematic body
    bool hasBody = false;  ///< a body, or a trigger riding on one
    int layer = 0;
    int group = 0;  ///< non-zero: ignores others of the same group
    BodyRecord* body = nullptr;
    ColliderRecord* collider = nullptr;  ///< Static and Trigger kinds

    // What the overlap filter needs, copied onto the object's user indices (group; these flags;
    // the body's serial), so the filter reads only the two objects it is handed.
    static constexpr int kTriggerFlag = 1, kHasBodyFlag = 2, kDynamicFlag = 4;
    /// Call again whenever kind, dynamic, hasBody, body or group change.
    void StampOn(btCollisionObject& object) const;
};

/// A layer as the broadphase proxies carry it: the layer's bit as the filter group and its row
/// of the layer matrix as the mask, so the overlap filter's first test is one AND.
struct ProxyLayer {
    int group = 0;
    int mask = 0;

    static ProxyLayer Of(int layer, const LayerMatrix& matrix) {
        if (layer < 0 || layer >= LayerMatrix::kLayerCount) return {};
        return {static_cast<int>(1u << layer), static_cast<int>(matrix.MaskOf(layer))};
    }
    /// Takes effect on the object's next refreshBroadphaseProxy (which keeps these values).
    void ApplyTo(btCollisionObject& object) const {
        if (btBroadphaseProxy* proxy = object.getBroadphaseHandle()) {
            proxy->m_collisionFilterGroup = group;
            proxy->m_collisionFilterMask = mask;
        }
    }
};

struct ColliderRecord {
    Collider* component = nullptr;
    uint32_t serial = 0;
    bool trigger = false;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;  ///< for mesh shapes
    std::vector<float> meshVertices;                   ///< scaled copy the mesh points into
    std::vector<int> meshIndices;
    float shapeRadius = 0.0f;    ///< smallest half extent (CCD)
    BodyRecord* body = nullptr;  ///< the body it rides on (solid part or trigger)
    int childIndex = -1;         ///< index in the body's solid list
    // Static colliders and triggers have an object of their own.
    std::unique_ptr<btCollisionObject> object;
    CollisionOwner owner;
    Vec3 lastPosition{};
    Quat lastRotation{};
    bool needsPose = true;
    size_t slot = 0;  ///< index in the world's list
};

struct JointRecord {
    // Read for every joint in every step first (drives, gates).
    ConfigurableJoint* component = nullptr;
    std::unique_ptr<DriveConstraint> drive;  ///< angular drive rows, and the pivot lock
    bool built = false;
    std::optional<AngularLimitGate> limits;         ///< switches `constraint`'s angular limits (6-DOF only)
    std::unique_ptr<btTypedConstraint> constraint;  ///< limits (and linear limits unless fully locked)
    BodyRecord* body = nullptr;                     ///< jointed body
    BodyRecord* connected = nullptr;                ///< nullptr: the world
    bool dirty = true;
    size_t slot = 0;
};

struct alignas(64) BodyRecord {
    // Read or written for every body in every step (sync, write-back), kept in two cache lines.
    std::unique_ptr<btRigidBody> body;
    Transform* transform = nullptr;    ///< the component's
    BodyRecord* parentBody = nullptr;  ///< nearest body above it in the hierarchy
    Vec3 lastPosition{};               ///< change through SetLastPose, so the limbs below see the move
    Quat lastRotation{};
    Vec3 comOffset{};  ///< centre of mass in the pivot's frame (already scaled)
    // What the last write-back left in the Transform (directChild only), and the parent's
    // poseVersion it was measured against: both unchanged means game code did not move it.
    Vec3 writtenLocalPosition{};
    Quat writtenLocalRotation{};
    Vec3 preVelocity{};
    uint32_t poseVersion = 0;  ///< bumped by every SetLastPose
    uint32_t writtenAgainst = 0;
    bool written = false;
    bool inWorld = false;
    bool kinematic = false;  ///< mirrors the settings
    bool wasActive = true;
    bool directChild = false;    ///< its Transform's parent is parentBody's, at unit scale
    bool movedThisStep = false;  ///< moved by MovePosition/MoveRotation in this sync
    bool hasMoveTarget = false;
    bool teleport = false;
    CollisionOwner owner;

    Rigidbody* component = nullptr;
    uint32_t serial = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderRecord*> solids;  ///< child index → collider
    std::vector<ColliderRecord*> triggers;
    std::vector<JointRecord*> joints;  ///< joints on either side
    btVector3 localInertia{1, 1, 1};
    bool shapeDirty = true;
    Vec3 movePosition{};
    Quat moveRotation{};
    int drivingJoints = 0;
    int depth = 0;
    size_t slot = 0;

    void SetLastPose(const Vec3& p, const Quat& q) {
        lastPosition = p;
        lastRotation = q;
        ++poseVersion;
    }
};

inline void CollisionOwner::StampOn(btCollisionObject& object) const {
    object.setUserIndex(group);
    object.setUserIndex2((kind == Kind::Trigger ? kTriggerFlag : 0) | (hasBody ? kHasBodyFlag : 0) |
                         (dynamic ? kDynamicFlag : 0));
    object.setUserIndex3(body ? static_cast<int>(body->serial) : 0);
}

}  // namespace zb::detail
