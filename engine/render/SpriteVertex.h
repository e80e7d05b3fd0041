#pragma once
#include "engine/math/Color.h"

namespace zb {

/// A vertex of camera-facing text and of UI triangles.
struct SpriteVertex {
    float x, y, z;
    float u, v;
    Color color;
};
static_assert(sizeof(SpriteVertex) == 9 * sizeof(float), "sprite vertices must stay tightly packed");

/// How a run of sprite triangles is drawn.
struct SpriteState {
    bool depthTest = false;
    bool additive = false;
    /// Scissor rectangle in pixels (origin bottom-left); clipW < 0: none.
    float clipX = 0, clipY = 0, clipW = -1, clipH = -1;
};

}  // namespace zb
