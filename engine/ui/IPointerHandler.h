#pragma once
#include <cstdint>

#include "engine/ui/PointerEventData.h"

namespace zb {

/// Implemented by components that react to touches (buttons, sliders, joysticks, game widgets).
/// A touch on a graphic is routed, per kind of event, to the nearest object at or above the hit
/// graphic that has an enabled handler for that kind; every such handler on that object gets it.
/// Enter and exit go to each object under the finger as it arrives and leaves.
class IPointerHandler {
public:
    enum Events : uint32_t {
        Down = 1u << 0,
        Up = 1u << 1,
        Click = 1u << 2,
        Enter = 1u << 3,
        Exit = 1u << 4,
        Drag = 1u << 5,  ///< begin drag, drag and end drag together
    };

    virtual ~IPointerHandler() = default;
    /// The kinds of event this handler wants (a mask of Events).
    virtual uint32_t HandledPointerEvents() const = 0;
    /// True for areas whose touches belong to the game rather than the UI (the joystick's pad):
    /// pressing them does not count as the UI taking the touch.
    virtual bool IsGameTouchArea() const { return false; }

    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace zb
