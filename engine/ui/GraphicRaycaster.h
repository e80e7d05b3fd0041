#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/UiKind.h"

namespace zb {

/// The touch switch of a canvas: widgets whose nearest canvas has no enabled GraphicRaycaster on
/// the same object receive no touches (and let them through to what lies below).
class GraphicRaycaster : public Component {
public:
    static constexpr uint32_t kKindBit = UiKind::GraphicRaycaster;
    using KindOwner = GraphicRaycaster;
    GraphicRaycaster() { AddKindBits(kKindBit); }
};

}  // namespace zb
