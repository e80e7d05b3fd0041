#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/UiKind.h"

namespace zb {

/// Group opacity and input switches for a subtree. Nested groups multiply their alpha and AND
/// their switches; a disabled CanvasGroup component has no effect.
class CanvasGroup : public Component {
public:
    CanvasGroup() { AddKindBits(UiKind::CanvasGroup); }
    float alpha = 1;            ///< 0..1, multiplies every graphic below
    bool interactable = true;   ///< false: buttons and other controls below ignore input
    bool blocksRaycasts = true; ///< false: graphics below are not hit; touches pass through
    bool ignoreParentGroups = false;  ///< start afresh here instead of combining with the groups above
};

}  // namespace zb
