#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/ui/UiCanvasCache.h"
#include "engine/ui/UiNode.h"

namespace zb {

class Canvas;
class GameObject;
class Graphic;

/// The frame's widget tree flattened in draw order: root canvases by sort order (ties by creation),
/// nested canvases with their own sort order after them likewise, everything else in hierarchy
/// order. Inactive objects, disabled canvases and disabled graphics are left out. Layouts are those
/// of the build; only Raycast may be used across a destroy flush.
///
/// Every canvas keeps its part of the walk: a canvas with nothing changed below it (no layout
/// change reported) that is entered as before is taken as it was, without walking into it, and a
/// build in which nothing changed walks nothing and leaves the nodes as they were.
class UiTree {
public:
    /// `fresh`: ignore and leave alone every canvas's memo (a check against the cached walk).
    explicit UiTree(bool fresh = false) : _fresh(fresh) {}

    void Build(const std::vector<Canvas*>& rootCanvases);
    const std::vector<UiNode>& nodes() const { return _flat; }
    /// Whether the last Build changed nodes().
    bool changed() const { return _changed; }
    /// Objects visited by the walks so far (the memo's test hook).
    uint64_t walkedNodes() const { return _walkedNodes; }
    /// The topmost raycastable graphic under a screen point, or nullptr. Graphics destroyed or
    /// switched off since the build are passed over, so a tree kept across a frame end stays safe.
    Graphic* Raycast(Vec2 screen) const;

private:
    /// Where a walk appends: the enclosing segment's nodes and the segment canvases found.
    struct Sink {
        std::vector<UiNode>* nodes;
        std::vector<Canvas*>* segments;
    };
    /// `walking`: the canvas whose memo is being filled (its own object walks, not its memo).
    void Walk(GameObject& go, const UiAffine& parentToScreen, const UiRect& parentRect, UiWalkState st,
              Sink sink, bool isRoot, const Canvas* walking);
    void WalkCanvas(Canvas& canvas, const UiWalkEntry& entry, bool isRoot);
    UiCanvasCache& CacheOf(Canvas& canvas);
    struct WidgetCount {
        size_t graphics = 0, canvases = 0;
    };
    /// Sizes the memos of a root canvas and of the canvases below it for every graphic and canvas
    /// there, shown or not, so widgets switched on in later frames fit without allocating.
    void SizeIfObjectsWereMade(Canvas& root);
    WidgetCount SizeSubtree(GameObject& go, uint64_t created);

    bool _fresh;
    std::unordered_map<const Canvas*, UiCanvasCache> _freshCaches;
    std::vector<Canvas*> _segments, _lastSegments;
    std::vector<UiNode> _flat;
    bool _changed = false;
    uint64_t _walkedNodes = 0;
};

}  // namespace zb
