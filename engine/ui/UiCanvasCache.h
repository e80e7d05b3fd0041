#pragma once
#include <cstdint>
#include <vector>

#include "engine/ui/UiNode.h"

namespace zb {

class Canvas;

/// What the tree walk entered a canvas with: the parent's space and the inherited group, clip and
/// raycaster state. A clean canvas entered the same way gives the same nodes.
struct UiWalkEntry {
    UiAffine parentToScreen;
    UiRect parentRect;
    UiWalkState state;
    bool operator==(const UiWalkEntry&) const = default;
};

/// A canvas's part of the last walk, reused while nothing below it changed.
struct UiCanvasCache {
    bool valid = false;
    /// Whether the buffers were sized for the subtree, and the scene's count of created objects then.
    bool sized = false;
    uint64_t sizedAt = 0;
    UiWalkEntry entry;
    /// Its nodes in draw order: its own segment when it sorts itself, else what it adds to the
    /// enclosing canvas's segment where it sits.
    std::vector<UiNode> nodes;
    /// The canvases at or below it that draw as segments of their own, in walk order.
    std::vector<Canvas*> segments;
};

}  // namespace zb
