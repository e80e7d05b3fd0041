/*
 * Sidesteps a stuck hero: an anchor point and its time tell standing still from moving, and a
 * deadline keeps the turn going.
 */
#include "app/BotUnstick.h"

#include <cmath>

namespace zb {

Vec2 BotUnstick::Adjust(const Vec3& hip, Vec2 steer, double now) {
    if (now < _sideUntil) return Vec2{-steer.y, steer.x} * _side;
    if (steer == Vec2{}) {
        Reset();
        return steer;
    }
    if (_anchorAt < 0 || std::hypot(hip.x - _anchor.x, hip.z - _anchor.z) > StuckRadius) {
        _anchor = hip;
        _anchorAt = now;
        return steer;
    }
    if (now - _anchorAt < StuckSeconds) return steer;
    _sideUntil = now + SideSeconds;
    // Flipped before use, so the first sidestep turns {0, 1} into {1, 0}.
    _side = -_side;
    Reset();
    return Vec2{-steer.y, steer.x} * _side;
}

}  // namespace zb
