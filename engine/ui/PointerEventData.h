#pragma once
#include "engine/math/Vec2.h"
#include "engine/scene/Ref.h"

namespace zb {

class GameObject;

/// The one touch the UI tracks, as handed to pointer handlers. Positions are screen pixels,
/// origin bottom-left.
struct PointerEventData {
    Vec2 position{};          ///< where the finger is now
    Vec2 pressPosition{};     ///< where it went down
    Vec2 delta{};             ///< movement since the previous event
    Ref<GameObject> hovered;  ///< the topmost widget under the finger (may be empty)
    bool dragging = false;
};

}  // namespace zb
