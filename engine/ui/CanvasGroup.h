#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/UiKind.h"
#include "engine/ui/UiProperty.h"

namespace zb {

/// Group opacity and input switches for a subtree. Nested groups multiply their alpha and AND
/// their switches; a disabled CanvasGroup component has no effect.
class CanvasGroup : public Component {
public:
    static constexpr uint32_t kKindBit = UiKind::CanvasGroup;
    using KindOwner = CanvasGroup;
    CanvasGroup() { AddKindBits(kKindBit); }
    UiLayoutProperty<float> alpha{this, 1};  ///< 0..1, multiplies every graphic below
    UiContentProperty<bool> interactable{this,
                                         true};  ///< false: buttons and other controls below ignore input
    UiLayoutProperty<bool> blocksRaycasts{this,
                                          true};  ///< false: graphics below are not hit; touches pass through
    UiLayoutProperty<bool> ignoreParentGroups{
        this, false};  ///< start afresh here instead of combining with the groups above
};

}  // namespace zb
