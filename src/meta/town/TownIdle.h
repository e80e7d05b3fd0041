#pragma once
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

namespace zb {

/// Small life in the town: an object that turns about Y, bobs up and down and may pulse its size.
class TownIdle : public Component {
public:
    float spinDegreesPerSecond = 0;
    float bobHeight = 0;  ///< metres
    float pulse = 0;      ///< fraction of the size
    float cyclesPerSecond = 0.5f;

    void Start() override;
    void Update() override;

private:
    Vec3 _basePosition{};
    Vec3 _baseScale{1, 1, 1};
    float _phase = 0;
};

}  // namespace zb
