#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace zb {

/// A horizontal pager: the children of `content` are pages as wide as this object's rectangle,
/// side by side. Dragging moves the content; releasing snaps to the nearest page, or to the next
/// one in the drag's direction once the drag passed `swipeFraction` of a page. Put a RectMask on
/// this object to clip the pages.
class ScrollPageView : public Component, public IPointerHandler {
public:
    Ref<RectTransform> content;
    float swipeFraction = 0.15f;
    float snapSpeed = 12;  ///< 1/s, exponential approach in real time
    UiEvent<int> onPageChanged;

    int pageCount() const;
    int currentPage() const { return _page; }
    /// Moves to `page` (clamped); at once when `animate` is off.
    void GoToPage(int page, bool animate = true);
    void NextPage() { GoToPage(_page + 1); }
    void PreviousPage() { GoToPage(_page - 1); }
    bool moving() const { return _dragging || _snapping; }

    void Start() override;
    void Update() override;

    uint32_t HandledPointerEvents() const override { return Drag; }
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

    /// Lays the pages out again (after adding or removing pages).
    void LayoutPages();

private:
    float PageWidth() const;
    float LocalX(Vec2 screen) const;

    int _page = 0;
    bool _dragging = false;
    bool _snapping = false;
    float _dragStartX = 0, _contentStartX = 0;
};

}  // namespace zb
