#pragma once
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodySettings.h"
#include "engine/scene/Component.h"

namespace zb {

namespace detail {
struct BodyRecord;
class PhysicsWorldImpl;
}  // namespace detail

/// A simulated body. Its shape is made of the colliders on its object and on descendants that
/// have no Rigidbody of their own. Dynamic bodies write their pose to the Transform after each
/// step; kinematic bodies follow their Transform each step (moving with a velocity, so they push
/// what they touch). Changing the Transform of a dynamic body teleports it. The body is in the
/// world while the component is active and enabled.
class Rigidbody : public Component {
public:
    explicit Rigidbody(RigidbodySettings settings = {});
    ~Rigidbody() override;

    const RigidbodySettings& settings() const { return _settings; }

    float mass() const { return _settings.mass; }
    void SetMass(float kg);
    bool isKinematic() const { return _settings.isKinematic; }
    /// Switching to dynamic starts from rest.
    void SetKinematic(bool kinematic);
    bool useGravity() const { return _settings.useGravity; }
    void SetUseGravity(bool use);
    void SetDrag(float drag, float angularDrag);
    RigidbodyConstraints constraints() const { return _settings.constraints; }
    void SetConstraints(RigidbodyConstraints constraints);
    CollisionDetectionMode collisionDetectionMode() const { return _settings.collisionDetection; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);
    void SetSleepingAllowed(bool allowed);
    void SetCollisionGroup(int group);

    /// World velocity of the body's centre, m/s (zero while not in the world or kinematic).
    Vec3 velocity() const;
    void SetVelocity(const Vec3& v);
    /// rad/s, world axes.
    Vec3 angularVelocity() const;
    void SetAngularVelocity(const Vec3& w);

    /// Force at the centre of mass; Force/Acceleration act over the next step.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    /// Force applied at a world point (adds the matching torque).
    void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);

    /// Pose of the object's pivot (same as the Transform after a step).
    Vec3 position() const;
    Quat rotation() const;
    /// Teleport: the body jumps there with no velocity from the move (the Transform follows).
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    /// Moves this body to a pose at the next step, through physics: a kinematic body gets there
    /// with the matching velocity (pushing what it meets), a dynamic one jumps there keeping its
    /// velocity. Bodies below it in the hierarchy are not dragged along (their joints pull them),
    /// unlike a change of the Transform, which carries the whole subtree. Tweens move bodies
    /// this way.
    void MovePosition(const Vec3& p);
    void MoveRotation(const Quat& q);

    bool IsSleeping() const;
    void WakeUp();
    /// World position of the centre of mass.
    Vec3 worldCenterOfMass() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::PhysicsWorldImpl;
    RigidbodySettings _settings;
    Vec3 _pendingVelocity{};
    Vec3 _pendingAngularVelocity{};
    detail::PhysicsWorldImpl* _physics = nullptr;
    detail::BodyRecord* _record = nullptr;
};

}  // namespace zb
