#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/UiKind.h"

namespace zb {

/// Clips drawing and touches of everything below to this object's rectangle (its screen-aligned
/// bounds; rotated masks clip to their bounding box). Nested masks intersect.
class RectMask : public Component {
public:
    static constexpr uint32_t kKindBit = UiKind::RectMask;
    using KindOwner = RectMask;
    RectMask() { AddKindBits(kKindBit); }
};

}  // namespace zb
