#pragma once
// Private to engine/physics: what the world keeps per body, collider and joint.
#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace zb {
class Collider;
class Rigidbody;
class ConfigurableJoint;
}  // namespace zb

namespace zb::detail {

struct BodyRecord;
struct ColliderRecord;
class DriveConstraint;
class AngularLimitGate;

/// Hung on every Bullet collision object (user pointer): who it is, for filtering and reports.
struct CollisionOwner {
    enum class Kind : uint8_t { Body, Static, Trigger };
    Kind kind = Kind::Static;
    bool dynamic = false;      ///< a non-kinematic body
    bool hasBody = false;      ///< a body, or a trigger riding on one
    int layer = 0;
    int group = 0;             ///< non-zero: ignores others of the same group
    BodyRecord* body = nullptr;
    ColliderRecord* collider = nullptr;  ///< Static and Trigger kinds
};

struct ColliderRecord {
    Collider* component = nullptr;
    uint32_t serial = 0;
    bool trigger = false;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;  ///< for mesh shapes
    std::vector<float> meshVertices;                   ///< scaled copy the mesh points into
    std::vector<int> meshIndices;
    float shapeRadius = 0.0f;                          ///< smallest half extent (CCD)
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
    ConfigurableJoint* component = nullptr;
    BodyRecord* body = nullptr;       ///< jointed body
    BodyRecord* connected = nullptr;  ///< nullptr: the world
    std::unique_ptr<btTypedConstraint> constraint;  ///< linear lock and limits
    std::unique_ptr<DriveConstraint> drive;         ///< angular drive rows
    std::unique_ptr<AngularLimitGate> limits;       ///< switches `constraint`'s angular limits (6-DOF only)
    bool built = false;
    bool dirty = true;
    size_t slot = 0;
};

struct BodyRecord {
    Rigidbody* component = nullptr;
    uint32_t serial = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderRecord*> solids;    ///< child index → collider
    std::vector<ColliderRecord*> triggers;
    std::vector<JointRecord*> joints;       ///< joints on either side
    CollisionOwner owner;
    Vec3 comOffset{};  ///< centre of mass in the pivot's frame (already scaled)
    btVector3 localInertia{1, 1, 1};
    Vec3 lastPosition{};
    Quat lastRotation{};
    Vec3 preVelocity{};
    bool inWorld = false;
    bool wasActive = true;
    bool shapeDirty = true;
    bool teleport = false;
    bool hasMoveTarget = false;
    Vec3 movePosition{};
    Quat moveRotation{};
    int drivingJoints = 0;
    int depth = 0;
    BodyRecord* parentBody = nullptr;  ///< nearest body above it in the hierarchy
    bool directChild = false;          ///< its Transform's parent is parentBody's, at unit scale
    bool movedThisStep = false;        ///< moved by MovePosition/MoveRotation in this sync
    size_t slot = 0;
};

}  // namespace zb::detail
