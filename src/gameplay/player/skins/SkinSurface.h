#pragma once
#include "engine/scene/Component.h"

namespace zb {

/// Marks a renderer of a body-form model that wears the hero's material skin (eyes, bolts and
/// other accents keep their own colours).
class SkinSurface : public Component {};

}  // namespace zb
