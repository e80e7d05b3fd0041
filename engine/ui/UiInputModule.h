#pragma once
#include <functional>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEventData.h"

namespace zb {

class GameObject;

/// Turns the primary touch into pointer events: down, up and click to the pressed handler; enter
/// and exit as the finger crosses widgets; begin drag, drag and end drag once the finger has moved
/// past the drag threshold. When a drag starts on a different handler than the press (a button in
/// a scroll page), the press ends without a click.
class UiInputModule {
public:
    using RaycastFn = std::function<GameObject*(Vec2)>;

    float dragThreshold = 10;  ///< pixels

    UiInputModule();

    /// One frame of the primary touch: began / held / ended this frame, at `position`.
    void Process(bool down, bool held, bool up, Vec2 position, const RaycastFn& raycast);
    /// Ends the current press as if the finger left (no click).
    void Cancel();

    /// True while the current touch began on a widget that is not a game touch area (the frame
    /// it ends included).
    bool touchTakenByUi() const { return _taken; }
    bool pressActive() const { return _pressing; }
    const PointerEventData& pointer() const { return _data; }

private:
    void Press(Vec2 p, const RaycastFn& raycast);
    void Move(Vec2 p, const RaycastFn& raycast);
    void Release(Vec2 p, const RaycastFn& raycast);
    void UpdateHover(GameObject* hit);

    PointerEventData _data;
    bool _pressing = false;
    bool _taken = false;
    bool _eligibleForClick = false;
    Ref<GameObject> _pressTarget, _dragTarget;
    std::vector<Ref<GameObject>> _hovered;             // hit object and its ancestors
    std::vector<GameObject*> _hoverNow, _hoverBefore;  // UpdateHover's scratch, kept for their capacity
};

}  // namespace zb
