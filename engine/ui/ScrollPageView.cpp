/*
 * Shows one page at a time by sliding `content` to minus the page width times the page index. A
 * drag moves the content directly; OnEndDrag() chooses the page and passes it to GoToPage(), and
 * Update() eases the content there while `_snapping` is set and no drag runs. LayoutPages() fixes
 * sizes and offsets from the current width, so it must run again when the width or the set of
 * pages changes.
 */
#include "engine/ui/ScrollPageView.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace zb {

int ScrollPageView::pageCount() const {
    RectTransform* c = content.get();
    return c ? static_cast<int>(c->transform().childCount()) : 0;
}

float ScrollPageView::PageWidth() const {
    auto* rt = gameObject().GetComponent<RectTransform>();
    return rt ? rt->rect().width : 0.0f;
}

float ScrollPageView::LocalX(Vec2 screen) const {
    auto* rt = gameObject().GetComponent<RectTransform>();
    return rt ? rt->ScreenToLocal(screen).x : 0.0f;
}

void ScrollPageView::LayoutPages() {
    RectTransform* c = content.get();
    if (!c) return;
    float w = PageWidth();
    int n = pageCount();
    c->anchorMin = {0, 0};
    c->anchorMax = {0, 1};
    c->pivot = {0, 0.5f};
    // The content hangs from the left edge by its left side. With 4 pages of width 300 it is 1200
    // wide, page 2 starts at 600, and the content at -600 shows it.
    c->sizeDelta = {w * static_cast<float>(n), 0};
    for (int i = 0; i < n; ++i) {
        auto* page =
            c->transform().GetChild(static_cast<size_t>(i))->gameObject().GetComponent<RectTransform>();
        if (!page) continue;
        page->anchorMin = {0, 0};
        page->anchorMax = {0, 1};
        page->pivot = {0, 0.5f};
        page->sizeDelta = {w, 0};
        page->anchoredPosition = {w * static_cast<float>(i), 0};
    }
    // After pages are removed the current index may lie past the end; with no pages left it
    // becomes 0.
    _page = std::clamp(_page, 0, std::max(0, n - 1));
    c->anchoredPosition = {-w * static_cast<float>(_page), c->anchoredPosition().y};
}

void ScrollPageView::Start() {
    LayoutPages();
}

void ScrollPageView::GoToPage(int page, bool animate) {
    int n = pageCount();
    if (n == 0) return;
    page = std::clamp(page, 0, n - 1);
    bool changed = page != _page;
    _page = page;
    if (RectTransform* c = content.get(); c && !animate) {
        c->anchoredPosition = {-PageWidth() * static_cast<float>(_page), c->anchoredPosition().y};
        _snapping = false;
    } else {
        // Set even when the page stays the same, which is how the content returns after a short
        // drag.
        _snapping = true;
    }
    // Invoked last, so listeners already read the new page from currentPage().
    if (changed) onPageChanged.Invoke(_page);
}

void ScrollPageView::Update() {
    RectTransform* c = content.get();
    if (!c || _dragging || !_snapping) return;
    float target = -PageWidth() * static_cast<float>(_page);
    // The exponential makes the approach independent of the frame rate: at speed 12 and 1/60 s,
    // about 0.18 of the remaining way is covered per frame.
    float k = 1.0f - std::exp(-snapSpeed * time().unscaledDeltaTime);
    const float y = c->anchoredPosition().y;
    c->anchoredPosition = {c->anchoredPosition().x + (target - c->anchoredPosition().x) * k, y};
    // The approach alone would only come ever closer, so the last half unit is jumped and the snap
    // ends.
    if (std::fabs(target - c->anchoredPosition().x) < 0.5f) {
        c->anchoredPosition = {target, y};
        _snapping = false;
    }
}

void ScrollPageView::OnBeginDrag(const PointerEventData& e) {
    RectTransform* c = content.get();
    if (!c) return;
    _dragging = true;
    _snapping = false;
    // Measure from the press point so the drag threshold does not eat the first pixels.
    _dragStartX = LocalX(e.pressPosition);
    _contentStartX = -PageWidth() * static_cast<float>(_page);
    OnDrag(e);
}

void ScrollPageView::OnDrag(const PointerEventData& e) {
    RectTransform* c = content.get();
    if (!c || !_dragging) return;
    float w = PageWidth();
    float x = _contentStartX + (LocalX(e.position) - _dragStartX);
    // With 4 pages of width 300 the content rests between -900 and 0; the clamp below lets a drag
    // reach -975 or 75.
    float minX = -w * static_cast<float>(std::max(0, pageCount() - 1));
    c->anchoredPosition = {std::clamp(x, minX - w * 0.25f, w * 0.25f),
                           c->anchoredPosition().y};  // a little give at the ends
}

void ScrollPageView::OnEndDrag(const PointerEventData& e) {
    if (!_dragging) return;
    _dragging = false;
    float w = PageWidth();
    float moved = LocalX(e.position) - _dragStartX;
    int target = _page;
    // At width 300 and a fraction of 0.15, 45 units are enough. Moving left goes to the next page,
    // and even a long drag changes the page by one at most.
    if (w > 0 && std::fabs(moved) >= w * swipeFraction) target += moved < 0 ? 1 : -1;
    _snapping = true;
    // GoToPage() clamps the index, so a swipe beyond the first or last page slides back to it.
    GoToPage(target, true);
}

}  // namespace zb
