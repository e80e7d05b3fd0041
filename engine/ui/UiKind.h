#pragma once
#include <cstdint>

namespace zb {

/// Component::kindBits() of the UI's widget parts; the tree walk and the controls read these
/// instead of casting every component of every node.
namespace UiKind {
enum : uint32_t {
    RectTransform = 1u << 0,
    Canvas = 1u << 1,
    GraphicRaycaster = 1u << 2,
    CanvasGroup = 1u << 3,
    RectMask = 1u << 4,
    Graphic = 1u << 5,
};
}  // namespace UiKind

}  // namespace zb
