#pragma once
#include "engine/scene/Component.h"

namespace zb {

/// The touch switch of a canvas: widgets whose nearest canvas has no enabled GraphicRaycaster on
/// the same object receive no touches (and let them through to what lies below).
class GraphicRaycaster : public Component {};

}  // namespace zb
