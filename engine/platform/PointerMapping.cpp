/*
 * Scales pointer positions to drawable pixels and flips y: on a 100x200 window with a 200x400
 * drawable, point (10, 20) becomes (20, 360).
 */
#include "engine/platform/PointerMapping.h"

namespace zb {

Vec2 PointerMapping::FromWindowPoint(Vec2 p, Vec2 window, Vec2 drawable) {
    float sx = window.x > 0 ? drawable.x / window.x : 1.0f;
    float sy = window.y > 0 ? drawable.y / window.y : 1.0f;
    return {p.x * sx, drawable.y - p.y * sy};
}

Vec2 PointerMapping::FromNormalizedTouch(Vec2 n, Vec2 drawable) {
    return {n.x * drawable.x, (1.0f - n.y) * drawable.y};
}

}  // namespace zb
