/*
 * Turns anchors, pivot and offsets into a rectangle and a transform, and chains these up to screen
 * pixels. ComputeLayout() does one level; ParentSpace() supplies the level above by asking the
 * nearest parent rectangle for its own rect() and localToScreen(), so the calls climb until a root
 * canvas answers from its root layout. The setters for position work backwards through the same
 * path.
 */
#include "engine/ui/RectTransform.h"

#include "engine/math/Quat.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace zb {

// Example: a parent 1000 wide with its origin in the middle, anchors 0 to 1, sizeDelta -100 and a
// centred pivot give a width of 900, a pivot at 0 and a local rectangle from -450 to 450.
RectTransform::Layout RectTransform::ComputeLayout(const UiRect& parentRect) const {
    Vec2 pmin = parentRect.min(), psize = parentRect.size();
    const Vec2 &anchorMin = this->anchorMin, &anchorMax = this->anchorMax, &pivot = this->pivot;
    Vec2 amin{pmin.x + anchorMin.x * psize.x, pmin.y + anchorMin.y * psize.y};
    Vec2 amax{pmin.x + anchorMax.x * psize.x, pmin.y + anchorMax.y * psize.y};
    Vec2 size = amax - amin + sizeDelta;
    Vec2 reference{amin.x + (amax.x - amin.x) * pivot.x, amin.y + (amax.y - amin.y) * pivot.y};
    Vec2 at = reference + anchoredPosition;
    Layout out;
    out.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    // The rightmost factor applies first: scale and turn happen about the pivot, then the result
    // moves to its place in the parent.
    out.localToParent = UiAffine::Translate(at) * UiAffine::Rotate(rotation()) * UiAffine::Scale(scale());
    return out;
}

// Whole turns are not kept, since the angle comes back from a quaternion: after SetRotation(720)
// this reads about 0.
float RectTransform::rotation() const {
    const Quat& q = transform().localRotation;
    // Widgets only turn about z; read that angle straight from the quaternion.
    if (q.x == 0 && q.y == 0) return 2.0f * std::atan2(q.z, q.w) * 57.29577951308232f;
    return q.EulerAngles().z;
}

void RectTransform::SetRotation(float degrees) {
    const Quat q = Quat::AngleAxis(degrees, Vec3::Forward());
    Quat& r = transform().localRotation;
    // Setting the same angle again must not trigger another layout of the whole subtree.
    if (q.x == r.x && q.y == r.y && q.z == r.z && q.w == r.w) return;
    r = q;
    NotifySubtreeChanged(SubtreeChange::Layout);
}

Vec2 RectTransform::scale() const {
    return {transform().localScale.x, transform().localScale.y};
}

void RectTransform::SetScale(Vec2 s) {
    Vec3& l = transform().localScale;
    if (l.x == s.x && l.y == s.y) return;
    l.x = s.x;
    l.y = s.y;
    NotifySubtreeChanged(SubtreeChange::Layout);
}

Canvas* RectTransform::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

void RectTransform::ParentSpace(UiRect& parentRect, UiAffine& parentToScreen) const {
    // A root canvas has no parent space: it is laid over the whole screen.
    if (Canvas* c = gameObject().GetComponent<Canvas>(); c && c->isRootCanvas()) {
        parentRect = {0, 0, c->screenSize().x, c->screenSize().y};
        parentToScreen = {};
        return;
    }
    // Parents without a RectTransform are skipped, so their own position, turn and scale have no
    // effect on the layout.
    Transform* p = transform().parent();
    while (p && !p->gameObject().GetComponent<RectTransform>()) p = p->parent();
    if (!p) {
        parentRect = {};
        parentToScreen = {};
        return;
    }
    const RectTransform& prt = *p->gameObject().GetComponent<RectTransform>();
    parentRect = prt.rect();
    parentToScreen = prt.localToScreen();
}

UiRect RectTransform::rect() const {
    if (Canvas* c = gameObject().GetComponent<Canvas>(); c && c->isRootCanvas()) return c->rootLayout().rect;
    UiRect parentRect;
    UiAffine toScreen;
    ParentSpace(parentRect, toScreen);
    return ComputeLayout(parentRect).rect;
}

UiAffine RectTransform::localToScreen() const {
    if (Canvas* c = gameObject().GetComponent<Canvas>(); c && c->isRootCanvas())
        return c->rootLayout().localToParent;
    UiRect parentRect;
    UiAffine toScreen;
    ParentSpace(parentRect, toScreen);
    return toScreen * ComputeLayout(parentRect).localToParent;
}

void RectTransform::Stretch(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {-2 * inset, -2 * inset};
    anchoredPosition = {0, 0};
}

// anchoredPosition is simply added to the anchor reference point, so shifting it by the missing
// distance moves the pivot by exactly that much. A pivot at x 30 asked to go to 50 gets 20 added.
void RectTransform::SetPositionInParent(Vec2 parentLocal) {
    UiRect parentRect;
    UiAffine toScreen;
    ParentSpace(parentRect, toScreen);
    Layout now = ComputeLayout(parentRect);
    Vec2 current = now.localToParent.Apply({0, 0});
    anchoredPosition += parentLocal - current;
}

void RectTransform::SetScreenPosition(Vec2 screen) {
    UiRect parentRect;
    UiAffine toScreen;
    ParentSpace(parentRect, toScreen);
    // Undoes the parent's transform, not this object's own, because the target is wanted in the
    // parent's units.
    SetPositionInParent(toScreen.Inverse().Apply(screen));
}

}  // namespace zb
