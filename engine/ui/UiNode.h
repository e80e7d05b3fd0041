#pragma once
#include "engine/scene/Object.h"
#include "engine/ui/UiAffine.h"
#include "engine/ui/UiRect.h"

namespace zb {

class Graphic;

/// One graphic as laid out this frame.
struct UiNode {
    Graphic* graphic = nullptr;
    ObjectHandle handle;  ///< of `graphic`, to tell whether it still lives when the tree is reused
    UiAffine localToScreen;
    UiRect rect;      ///< local units
    float alpha = 1;  ///< product of the CanvasGroups above
    bool clipped = false;
    UiRect clip;               ///< screen pixels, when clipped
    bool raycastable = false;  ///< raycastTarget, blocksRaycasts and an enabled raycaster
    float scaleFactor = 1;     ///< of its canvas
    bool operator==(const UiNode&) const = default;
};

/// What a node inherits from above while the tree is walked.
struct UiWalkState {
    float alpha = 1;
    bool blocks = true;
    bool raycaster = false;
    bool clipped = false;
    UiRect clip;
    float scaleFactor = 1;
    bool operator==(const UiWalkState&) const = default;
};

}  // namespace zb
