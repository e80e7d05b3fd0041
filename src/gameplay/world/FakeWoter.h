#pragma once
#include "engine/scene/Component.h"

namespace zb {

/// Scrolls the main texture of its object's own material, so a flat plane reads as moving water.
class FakeWoter : public Component {
public:
    float Scrollx = 0.5f;  ///< texture widths per second
    float Scrolly = 0.5f;

    void Update() override;
};

}  // namespace zb
