/*
 * Measures how two jointed bodies stand to each other and keeps the joint's frame in each side's
 * space for the physics world to use. A new connected body or new settings are measured at once on
 * an active joint; otherwise _measured is cleared and OnEnable does it before adding the joint.
 * Disabling keeps the measurement, so a plain re-enable goes on with the old start pose.
 */
#include "engine/physics/ConfigurableJoint.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace zb {

ConfigurableJoint::ConfigurableJoint(JointSettings settings) : _settings(settings) {}

ConfigurableJoint::~ConfigurableJoint() {
    if (_physics) _physics->RemoveJoint(*this);
}

Rigidbody* ConfigurableJoint::connectedBody() const {
    return _connectedBody.get();
}

void ConfigurableJoint::SetConnectedBody(Rigidbody* body) {
    _connectedBody = body;
    _hasConnectedBody = body != nullptr;
    if (isActiveAndEnabled())
        MeasureStart();
    else
        _measured = false;
    if (_physics) _physics->JointChanged(*this);
}

void ConfigurableJoint::SetSettings(const JointSettings& settings) {
    _settings = settings;
    if (isActiveAndEnabled())
        MeasureStart();
    else
        _measured = false;
    if (_physics) _physics->JointChanged(*this);
}

void ConfigurableJoint::SetDrive(const JointDrive& drive) {
    // The measured frames do not depend on the drive, so the start pose is kept.
    _settings.drive = drive;
    if (_physics) _physics->JointChanged(*this);
}

void ConfigurableJoint::MeasureStart() {
    Transform& bt = transform();
    const Vec3 pB = bt.position();
    const Quat qB = bt.rotation();
    // Without a connected body these defaults stand for the world's own origin and axes.
    Vec3 pA{};
    Quat qA{};
    if (Rigidbody* c = _connectedBody.get()) {
        pA = c->transform().position();
        qA = c->transform().rotation();
    }
    const Vec3 x = _settings.axis.Normalized().SqrLength() > 0 ? _settings.axis.Normalized() : Vec3::Right();
    Vec3 z = Vec3::Cross(x, _settings.secondaryAxis).Normalized();
    // A secondaryAxis parallel to x gives no cross product. Up replaces it, or Forward when x is
    // itself nearly vertical.
    if (z.SqrLength() == 0)
        z = Vec3::Cross(x, std::fabs(x.y) < 0.9f ? Vec3::Up() : Vec3::Forward()).Normalized();
    // Crossing back squares up a skewed secondaryAxis. The default axes give z = (0, 0, 1) and y =
    // (0, 1, 0).
    const Vec3 y = Vec3::Cross(z, x);
    const Quat axes = Quat::LookRotation(z, y);

    // The rotation and position used below carry no scale, so it goes in here: anchor y 0.5 at
    // scale 2 becomes 1.
    _anchorInBody = Vec3::Scale(bt.lossyScale(), _settings.anchor);
    _frameInBody = axes;
    const Vec3 worldAnchor = pB + qB * _anchorInBody;
    const Quat invA = Quat::Inverse(qA);
    _anchorInConnected = invA * (worldAnchor - pA);
    _frameInConnected = (invA * qB * axes).Normalized();
    _startLocalRotation = (invA * qB).Normalized();
    _measured = true;
}

void ConfigurableJoint::OnEnable() {
    if (_physics) return;
    if (!_measured) MeasureStart();
    if (PhysicsWorld* pw = PhysicsWorld::Of(world())) pw->impl().AddJoint(*this);
}

void ConfigurableJoint::OnDisable() {
    if (_physics) _physics->RemoveJoint(*this);
}

}  // namespace zb
