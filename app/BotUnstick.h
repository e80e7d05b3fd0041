#pragma once
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace zb {

/// Gets the bot's hero out of a deadlock. Pushed straight at an enemy that pushes back (against
/// a pole, say), the hero stands still, its weapon never swings and the level never ends; a
/// player would step aside. When the hip has kept within StuckRadius for StuckSeconds while
/// steered, the steering turns a quarter to one side for SideSeconds (the other side next time),
/// so the body swings in again.
class BotUnstick {
public:
    static constexpr double StuckSeconds = 2.0;  ///< scaled s
    static constexpr double SideSeconds = 1.0;   ///< scaled s
    static constexpr float StuckRadius = 0.5f;   ///< m, on the ground plane

    /// The steering to use this step, for `steer` toward the target (normalised, or zero when not
    /// steering) with the hip at `hip` at scaled time `now`.
    Vec2 Adjust(const Vec3& hip, Vec2 steer, double now);
    /// Forgets the hero's position (a new level, a ride, a lifted finger).
    void Reset() { _anchorAt = -1; }

private:
    Vec3 _anchor{};
    double _anchorAt = -1;  // < 0: no anchor
    double _sideUntil = -1;
    float _side = 1.0f;
};

}  // namespace zb
