/*
 * Flattens the widgets below the root canvases into one list in draw order, reusing what each
 * canvas remembers of its last walk. Build sends stale roots through WalkCanvas, which fills that
 * canvas's cache by the recursive Walk; Walk does the same for stale nested canvases it meets. A
 * cache holds nodes and segments, the canvases that are sorted on their own, and Build sorts the
 * segments and joins their nodes. Raycast reads the result from the back, so the topmost graphic
 * wins.
 */
#include "engine/ui/UiTree.h"

#include <algorithm>
#include <cmath>

#include "engine/math/InPlaceSort.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace zb {

namespace {
// All four corners are transformed, so a turned rectangle gets the box around it: {0, 0, 2, 1}
// turned a quarter left about the origin gives {-1, 0, 1, 2}.
UiRect ScreenBounds(const UiAffine& m, const UiRect& r) {
    Vec2 c[4] = {m.Apply(r.min()), m.Apply({r.x + r.width, r.y}), m.Apply(r.max()),
                 m.Apply({r.x, r.y + r.height})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

UiCanvasCache& UiTree::CacheOf(Canvas& canvas) {
    // WalkCanvas keeps this reference while nested canvases add their own entries; unordered_map
    // elements stay put when the map grows.
    return _fresh ? _freshCaches[&canvas] : canvas._cache;
}

void UiTree::SizeIfObjectsWereMade(Canvas& root) {
    // Objects are made only in eventful frames: counting again when the scene made some keeps
    // the count off steady frames.
    const uint64_t created = root.gameObject().scene().createdObjects();
    UiCanvasCache& cache = CacheOf(root);
    if (cache.sized && cache.sizedAt == created) return;
    SizeSubtree(root.gameObject(), created);
}

UiTree::WidgetCount UiTree::SizeSubtree(GameObject& go, uint64_t created) {
    WidgetCount n;
    if (go.IsDestroyed()) return n;
    Canvas* canvas = nullptr;
    for (const auto& comp : go.components()) {
        const uint32_t k = comp->kindBits();
        n.graphics += (k & UiKind::Graphic) != 0;
        if (k & UiKind::Canvas) {
            ++n.canvases;
            if (!canvas) canvas = static_cast<Canvas*>(comp.get());
        }
    }
    for (Transform* child : go.transform().children()) {
        const WidgetCount c = SizeSubtree(child->gameObject(), created);
        n.graphics += c.graphics;
        n.canvases += c.canvases;
    }
    if (canvas) {
        UiCanvasCache& cache = CacheOf(*canvas);
        // Both counts include nested canvases. A root with 3 graphics over a canvas with 2
        // reserves 5 nodes and 2 segments, the inner canvas 2 and 1.
        cache.nodes.reserve(n.graphics);
        cache.segments.reserve(n.canvases);
        cache.sized = true;
        cache.sizedAt = created;
    }
    return n;
}

void UiTree::Build(const std::vector<Canvas*>& roots) {
    bool walked = false;
    auto shown = [](const Canvas* c) { return c && !c->IsDestroyed() && c->isActiveAndEnabled(); };
    for (Canvas* c : roots) {
        if (!_fresh && c && !c->IsDestroyed()) SizeIfObjectsWereMade(*c);
        if (!shown(c)) continue;
        UiWalkEntry entry;
        entry.state.scaleFactor = c->scaleFactor();
        RectTransform::Layout l = c->rootLayout();
        entry.parentToScreen = l.localToParent;
        entry.parentRect = l.rect;
        UiCanvasCache& cache = CacheOf(*c);
        // The walk gets below a root only through this test, so a change inside a nested canvas
        // must also mark its root dirty.
        if (_fresh || c->_layoutDirty || !cache.valid || !(cache.entry == entry)) {
            WalkCanvas(*c, entry, true);
            walked = true;
        }
    }
    size_t segments = 0;
    for (Canvas* c : roots)
        if (shown(c)) segments += CacheOf(*c).segments.capacity();
    if (_segments.capacity() < segments) {
        _segments.reserve(segments);
        _lastSegments.reserve(segments);
    }
    _segments.clear();
    for (Canvas* c : roots)
        if (shown(c)) {
            const std::vector<Canvas*>& s = CacheOf(*c).segments;
            _segments.insert(_segments.end(), s.begin(), s.end());
        }
    // Hiding a root walks nothing but shortens the segment list, which is why the lists are
    // compared too. A repeated walk counts as a change even if its nodes come out equal.
    _changed = walked || _segments != _lastSegments;
    if (!_changed) return;
    // Saved before sorting, since the next build compares its list unsorted.
    _lastSegments = _segments;
    // Sort orders 5, 0, 0 with order() 1, 3, 2 come out as third, second, first; later segments
    // draw on top.
    StableSortInPlace(_segments.begin(), _segments.end(), [](const Canvas* x, const Canvas* y) {
        const int xs = x->sortOrder, ys = y->sortOrder;
        return xs != ys ? xs < ys : x->order() < y->order();
    });
    _flat.clear();
    size_t nodes = 0;
    for (Canvas* c : _segments) nodes += CacheOf(*c).nodes.capacity();
    if (_flat.capacity() < nodes) _flat.reserve(nodes);
    for (Canvas* c : _segments) {
        const std::vector<UiNode>& n = CacheOf(*c).nodes;
        _flat.insert(_flat.end(), n.begin(), n.end());
    }
}

void UiTree::WalkCanvas(Canvas& canvas, const UiWalkEntry& entry, bool isRoot) {
    UiCanvasCache& cache = CacheOf(canvas);
    cache.nodes.clear();
    cache.segments.clear();
    if (isRoot || canvas.overrideSorting) cache.segments.push_back(&canvas);
    Walk(canvas.gameObject(), entry.parentToScreen, entry.parentRect, entry.state,
         {&cache.nodes, &cache.segments}, isRoot, &canvas);
    cache.entry = entry;
    cache.valid = true;
    // A fresh walk must leave the flag up, or the cached tree would miss the change.
    if (!_fresh) canvas._layoutDirty = false;
}

void UiTree::Walk(GameObject& go, const UiAffine& parentToScreen, const UiRect& parentRect, UiWalkState st,
                  Sink sink, bool isRoot, const Canvas* walking) {
    if (!go.activeSelf() || go.IsDestroyed()) return;
    RectTransform* rt = nullptr;
    Canvas* canvas = nullptr;
    GraphicRaycaster* raycaster = nullptr;
    CanvasGroup* group = nullptr;
    RectMask* mask = nullptr;
    uint32_t kinds = 0;  // of the live components, to skip the graphics pass on bare nodes
    for (auto& comp : go.components()) {
        Component* c = comp.get();
        const uint32_t k = c->kindBits();
        if (!k || c->IsDestroyed()) continue;
        kinds |= k;
        // The first live component of a kind counts. A group or mask is taken only if enabled, but
        // a canvas in either case, so that a disabled one can end the walk below.
        if (!rt && (k & UiKind::RectTransform)) rt = static_cast<RectTransform*>(c);
        if (!canvas && (k & UiKind::Canvas)) canvas = static_cast<Canvas*>(c);
        if (!raycaster && (k & UiKind::GraphicRaycaster)) raycaster = static_cast<GraphicRaycaster*>(c);
        if (!group && (k & UiKind::CanvasGroup) && c->enabled()) group = static_cast<CanvasGroup*>(c);
        if (!mask && (k & UiKind::RectMask) && c->enabled()) mask = static_cast<RectMask*>(c);
    }
    if (canvas && !canvas->enabled()) return;
    if (canvas && canvas != walking) {
        // A nested canvas is walked into its own memo, which stands in for its subtree from then on.
        const UiWalkEntry entry{parentToScreen, parentRect, st};
        UiCanvasCache& cache = CacheOf(*canvas);
        if (_fresh || canvas->_layoutDirty || !cache.valid || !(cache.entry == entry))
            WalkCanvas(*canvas, entry, false);
        // Nodes go up only when this canvas draws in place, as Build takes a segment's nodes from
        // its own cache. Segments go up in either case, since a canvas deeper down may sort on its
        // own.
        if (!canvas->overrideSorting)
            sink.nodes->insert(sink.nodes->end(), cache.nodes.begin(), cache.nodes.end());
        sink.segments->insert(sink.segments->end(), cache.segments.begin(), cache.segments.end());
        return;
    }
    ++_walkedNodes;

    UiAffine toScreen = parentToScreen;
    UiRect rect = parentRect;
    // A root's rect and transform came in with the entry from rootLayout(), so it is not laid out
    // again. A node without RectTransform hands its parent's rect on.
    if (!isRoot && rt) {
        RectTransform::Layout l = rt->ComputeLayout(parentRect);
        toScreen = parentToScreen * l.localToParent;
        rect = l.rect;
    }
    // Not inherited: a nested canvas takes touches only with an enabled raycaster of its own.
    if (canvas) st.raycaster = raycaster && raycaster->enabled();
    // st is a copy, so changes reach this node and its children but no sibling. Alpha 0.4 under a
    // group of 0.5 gives 0.2, or 0.4 when parent groups are ignored.
    if (group) {
        if (group->ignoreParentGroups) {
            st.alpha = group->alpha;
            st.blocks = group->blocksRaycasts;
        } else {
            st.alpha *= group->alpha;
            st.blocks = st.blocks && group->blocksRaycasts;
        }
    }
    // Set before the graphics pass, so a mask clips its own object's graphics too. A turned mask
    // clips to the box around it.
    if (mask) {
        UiRect b = ScreenBounds(toScreen, rect);
        st.clip = st.clipped ? UiRect::Intersect(st.clip, b) : b;
        st.clipped = true;
    }
    for (auto& comp : go.components()) {
        if (!(kinds & UiKind::Graphic)) break;
        Component* c = comp.get();
        if (!(c->kindBits() & UiKind::Graphic) || c->IsDestroyed() || !c->enabled()) continue;
        auto* g = static_cast<Graphic*>(c);
        UiNode n;
        n.graphic = g;
        n.handle = g->handle();
        n.localToScreen = toScreen;
        n.rect = rect;
        n.alpha = st.alpha;
        n.clipped = st.clipped;
        n.clip = st.clip;
        n.raycastable = g->raycastTarget && st.blocks && st.raycaster;
        n.scaleFactor = st.scaleFactor;
        sink.nodes->push_back(n);
    }
    for (Transform* child : go.transform().children())
        Walk(child->gameObject(), toScreen, rect, st, sink, false, nullptr);
}

Graphic* UiTree::Raycast(Vec2 screen) const {
    for (size_t i = _flat.size(); i-- > 0;) {
        const UiNode& n = _flat[i];
        if (!n.raycastable) continue;
        if (n.clipped && !n.clip.Contains(screen)) continue;
        // The handle comes first: n.graphic may point to a destroyed object, and the tests above
        // read only the node.
        if (!Object::Resolve(n.handle) || !n.graphic->isActiveAndEnabled()) continue;
        if (n.graphic->RaycastLocal(n.localToScreen.Inverse().Apply(screen), n.rect)) return n.graphic;
    }
    return nullptr;
}

}  // namespace zb
