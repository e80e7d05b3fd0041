/*
 * Measures what a laid-out UI tree really shows on screen. Both queries walk the nodes in the same
 * way: skip the nearly transparent ones, take the bounding box in screen pixels, cut it by the
 * clip and drop what is left empty. One then lists the boxes that stick out of the screen, the
 * other merges the boxes below a given object into one.
 */
#include "engine/ui/ScreenFit.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTree.h"

namespace zb {
namespace {

// A turned rectangle can have its extremes at any corner, so all four are mapped. The result is a
// screen-aligned box, which is larger than a turned widget itself.
UiRect ScreenBounds(const UiNode& n) {
    const UiRect& r = n.rect;
    const Vec2 corners[] = {
        {r.x, r.y}, {r.x + r.width, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}};
    Vec2 lo = n.localToScreen.Apply(corners[0]), hi = lo;
    for (const Vec2& c : corners) {
        Vec2 p = n.localToScreen.Apply(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

std::string PathOf(const GameObject& go) {
    std::string path = go.name;
    for (const Transform* t = go.transform().parent(); t; t = t->parent())
        path = t->gameObject().name + "/" + path;
    return path;
}

// Out on one axis: past an edge without covering the whole screen along that axis.
bool OutOnAxis(float lo, float hi, float size, float tolerance) {
    // On a 1080 wide screen with tolerance 1, -50 to 1200 spans the screen and passes, -50 to 200
    // is out, and -0.5 to 200 is still in.
    const bool spans = lo <= tolerance && hi >= size - tolerance;
    return !spans && (lo < -tolerance || hi > size + tolerance);
}

bool Visible(const UiNode& n) {
    return n.alpha > 0.01f && n.graphic->drawColor().a > 0.01f;
}

// Starts at the object itself, so the root counts as being under itself.
bool Under(const GameObject& go, const GameObject& root) {
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

}  // namespace

std::vector<WidgetOffScreen> FindWidgetsOffScreen(const UiTree& tree, Vec2 screen, float tolerance) {
    std::vector<WidgetOffScreen> out;
    for (const UiNode& n : tree.nodes()) {
        if (!Visible(n)) continue;
        UiRect b = ScreenBounds(n);
        if (n.clipped) {
            // Cut before the edge test, so a widget hidden by its mask, such as a page scrolled
            // out of view, is not reported.
            b = UiRect::Intersect(b, n.clip);
            if (b.width <= 0 || b.height <= 0) continue;
        }
        if (b.width <= 0 || b.height <= 0) continue;  // nothing drawn
        if (OutOnAxis(b.x, b.x + b.width, screen.x, tolerance) ||
            OutOnAxis(b.y, b.y + b.height, screen.y, tolerance))
            out.push_back({PathOf(n.graphic->gameObject()), b});
    }
    return out;
}

UiRect DrawnBounds(const UiTree& tree, const GameObject& root) {
    bool any = false;
    Vec2 lo{}, hi{};
    for (const UiNode& n : tree.nodes()) {
        if (!Visible(n) || !Under(n.graphic->gameObject(), root)) continue;
        UiRect b = ScreenBounds(n);
        if (n.clipped) b = UiRect::Intersect(b, n.clip);
        if (b.width <= 0 || b.height <= 0) continue;
        // The first box replaces the zero start values, which would otherwise pull the result
        // towards the screen's origin.
        lo = any ? Vec2{std::min(lo.x, b.x), std::min(lo.y, b.y)} : b.min();
        hi = any ? Vec2{std::max(hi.x, b.max().x), std::max(hi.y, b.max().y)} : b.max();
        any = true;
    }
    return any ? UiRect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y} : UiRect{};
}

}  // namespace zb
