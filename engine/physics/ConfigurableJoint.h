#pragma once
#include "engine/math/Quat.h"
#include "engine/physics/JointSettings.h"
#include "engine/scene/Component.h"

namespace zb {

class Rigidbody;
namespace detail {
struct JointRecord;
class PhysicsWorldImpl;
}  // namespace detail

/// Joins the Rigidbody on its object to a connected body, or to the world when there is none.
/// Each axis is Locked, Limited or Free (JointSettings). The angular drive pulls the body's
/// rotation relative to the connected body (or the world) toward
/// `startLocalRotation() * inverse(targetRotation())`, where startLocalRotation is that relative
/// rotation when the joint was set up (enabled, or given a new connected body). So a target of
/// `inverse(animatedLocal) * startLocalRotation` copies an animated local rotation, and a world
/// joint with target "yaw by −a" faces yaw a. The drive is an implicit spring-damper solved with
/// the rest of the step (a limb held against gravity sags by load/spring radians), stable at
/// 50 Hz for any spring, its torque capped at maximumForce. A body with a drive never sleeps.
/// Disabling or destroying the joint frees the body; a destroyed joint stops acting from the next
/// step even before the end of the frame. The jointed pair does not collide unless
/// JointSettings::enableCollision.
class ConfigurableJoint : public Component {
public:
    explicit ConfigurableJoint(JointSettings settings = {});
    ~ConfigurableJoint() override;

    /// nullptr for the world, or when the connected body was destroyed: then the joint stays
    /// broken (the limb is free) rather than holding the limb to the world.
    Rigidbody* connectedBody() const;
    /// Re-measures the start pose from the current Transforms.
    void SetConnectedBody(Rigidbody* body);

    const Quat& targetRotation() const { return _targetRotation; }
    void SetTargetRotation(const Quat& target) { _targetRotation = target; }

    const JointSettings& settings() const { return _settings; }
    /// Rebuilds the joint from the current Transforms.
    void SetSettings(const JointSettings& settings);
    /// Changes only the drive (no rebuild).
    void SetDrive(const JointDrive& drive);

    /// Relative rotation (connected body → this body, or world → this body) at set-up.
    const Quat& startLocalRotation() const { return _startLocalRotation; }
    /// The joint frame measured at set-up: anchor and axes in this body's pivot space, and the
    /// same frame in the connected body's pivot space (world space without one).
    const Vec3& anchorInBody() const { return _anchorInBody; }
    const Quat& frameInBody() const { return _frameInBody; }
    const Vec3& anchorInConnected() const { return _anchorInConnected; }
    const Quat& frameInConnected() const { return _frameInConnected; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::PhysicsWorldImpl;
    void MeasureStart();

    JointSettings _settings;
    Ref<Rigidbody> _connectedBody;
    bool _hasConnectedBody = false;  // set up against a body (which may since have been destroyed)
    Quat _targetRotation{};
    Quat _startLocalRotation{};
    // Frames measured at set-up, in each side's pivot space (world for no connected body).
    Vec3 _anchorInBody{};
    Vec3 _anchorInConnected{};
    Quat _frameInConnected{};
    Quat _frameInBody{};
    bool _measured = false;
    detail::PhysicsWorldImpl* _physics = nullptr;
    detail::JointRecord* _record = nullptr;
};

}  // namespace zb
