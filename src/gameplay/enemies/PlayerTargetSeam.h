#pragma once

namespace zb {

class PlayerHealthSeam;
class Transform;

/// What an enemy needs of the hero: the hip it walks to, faces and attacks, and the attack
/// multiplier its limbs apply to every impact. The hero's controller serves it (the method names
/// differ from the controller's own `HipTransform` and `attackRate` so it can implement them).
class PlayerTargetSeam {
public:
    virtual ~PlayerTargetSeam() = default;
    /// The hero's hip; nullptr while there is none.
    virtual Transform* TargetHip() const = 0;
    /// The upgrade-dependent multiplier of impact damage (1 = no upgrade).
    virtual float TargetAttackRate() const = 0;
    /// The hero's health, which attacks hurt; nullptr when the hero has none.
    virtual PlayerHealthSeam* TargetHealth() const { return nullptr; }
};

}  // namespace zb
