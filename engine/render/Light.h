#pragma once
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace zb {

/// A directional light (the sun): shines along its object's +Z. The renderer uses the brightest
/// active lights (up to two) each frame.
class Light : public Component {
public:
    Color color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;
};

}  // namespace zb
