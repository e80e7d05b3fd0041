#pragma once

namespace zb {

/// Counts of the last rendered frame.
struct RenderStats {
    int drawCalls = 0;  ///< every call below together
    int skyDrawCalls = 0;
    int meshDrawCalls = 0;  ///< opaque and transparent mesh batches
    int outlineDrawCalls = 0;
    int shadowDrawCalls = 0;
    int particleDrawCalls = 0;
    int textDrawCalls = 0;
    int uiDrawCalls = 0;
    int meshInstances = 0;  ///< mesh renderers drawn
    int particles = 0;
    int labels = 0;         ///< world texts drawn
    int labelsSkipped = 0;  ///< world texts with no text source to draw them
    long long triangles = 0;
};

}  // namespace zb
