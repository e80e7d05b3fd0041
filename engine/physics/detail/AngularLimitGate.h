#pragma once
// Private to engine/physics: keeps a 6-DOF joint's angular limit rows out of the solver while the
// limb is well inside its range.
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

namespace zb::detail {

/// Bullet's 6-DOF joint solves two rows for every limited angular axis in every step, touched or
/// not. Before each step the gate switches an axis's limit off while the angle is further from
/// both ends than it can travel in a few steps, and back on as it comes near, so a limb inside
/// its range costs only its locked rows. A joint left with no rows at all (its locks live
/// elsewhere) is switched off as a whole, which spares Bullet its per-step set-up too.
/// The gate keeps its own copy of what it reads each step (frames, bodies, switch states), so
/// it touches the large joint object only when it switches something.
class AngularLimitGate {
public:
    /// Reads the limits the joint was built with; `any()` is false when no angular axis is limited.
    explicit AngularLimitGate(btGeneric6DofSpring2Constraint& joint);
    bool any() const { return _count > 0; }
    void Update(float dt);

    /// The joint's angles (Bullet's getAngle after calculateTransforms) from the bodies' current
    /// poses, without the linear, axis and mass terms the solver works out again anyway.
    btVector3 Angles() const;

private:
    struct Axis {
        int index = 0;  // 0..2: x, y, z
        float lo = 0, hi = 0;
        bool armed = true;
    };
    btGeneric6DofSpring2Constraint& _joint;
    const btRigidBody& _a;
    const btRigidBody& _b;
    btMatrix3x3 _frameA;
    btMatrix3x3 _frameB;
    Axis _axes[3];
    int _count = 0;
    bool _xyz = true;        // Bullet's default order, which Angles() computes itself
    bool _alwaysOn = false;  // locked axes or linear limits give rows whatever the angles
    bool _enabled = true;
};

}  // namespace zb::detail
