#pragma once
#include "engine/scene/Component.h"

namespace zb {

/// Spins its object about its own vertical axis (windmills, beacons, floating crystals).
class Demo2 : public Component {
public:
    float speed = 10.0f;  ///< degrees per second

    void Update() override;
};

}  // namespace zb
