#pragma once
#include "engine/math/Vec2.h"

namespace zb {

/// Converts pointer coordinates from SDL's conventions to the game's: drawable pixels with the
/// origin at the bottom-left.
class PointerMapping {
public:
    /// A mouse position in window points (origin top-left) on a window of `windowSize` points
    /// whose drawable is `drawableSize` pixels (larger on high-DPI screens).
    static Vec2 FromWindowPoint(Vec2 point, Vec2 windowSize, Vec2 drawableSize);
    /// A touch position normalised to 0..1 (origin top-left) on a drawable of `drawableSize`.
    static Vec2 FromNormalizedTouch(Vec2 normalized, Vec2 drawableSize);
};

}  // namespace zb
