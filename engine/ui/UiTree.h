#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/ui/UiAffine.h"
#include "engine/ui/UiRect.h"

namespace zb {

class Canvas;
class GameObject;
class Graphic;

/// One graphic as laid out this frame.
struct UiNode {
    Graphic* graphic = nullptr;
    ObjectHandle handle;  ///< of `graphic`, to tell whether it still lives when the tree is reused
    UiAffine localToScreen;
    UiRect rect;          ///< local units
    float alpha = 1;      ///< product of the CanvasGroups above
    bool clipped = false;
    UiRect clip;          ///< screen pixels, when clipped
    bool raycastable = false;  ///< raycastTarget, blocksRaycasts and an enabled raycaster
    float scaleFactor = 1;     ///< of its canvas
};

/// The frame's widget tree flattened in draw order: root canvases by sort order (ties by creation),
/// nested canvases with their own sort order after them likewise, everything else in hierarchy
/// order. Inactive objects, disabled canvases and disabled graphics are left out. Layouts are those
/// of the build; only Raycast may be used across a destroy flush.
class UiTree {
public:
    void Build(const std::vector<Canvas*>& rootCanvases);
    const std::vector<UiNode>& nodes() const { return _flat; }
    /// The topmost raycastable graphic under a screen point, or nullptr. Graphics destroyed or
    /// switched off since the build are passed over, so a tree kept across a frame end stays safe.
    Graphic* Raycast(Vec2 screen) const;

private:
    struct State {
        float alpha = 1;
        bool blocks = true;
        bool raycaster = false;
        bool clipped = false;
        UiRect clip;
        float scaleFactor = 1;
    };
    struct Segment {
        int sortOrder = 0;
        uint64_t order = 0;
        std::vector<UiNode> nodes;
    };
    void Walk(GameObject& go, const UiAffine& parentToScreen, const UiRect& parentRect, State st, size_t segment,
              bool isRoot);
    size_t NewSegment(int sortOrder, uint64_t order);

    std::vector<Segment> _segments;
    size_t _usedSegments = 0;
    std::vector<size_t> _orderIdx;
    std::vector<UiNode> _flat;
};

}  // namespace zb
