#pragma once
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

namespace zb {

/// The marker floating over the gold enemy: it bobs and spins so the target reads from afar.
class AimMarker : public Component {
public:
    float bobHeight = 0.25f;    ///< m either side of where it was placed
    float bobPerSecond = 0.8f;  ///< full bobs per scaled second
    float spinSpeed = 120.0f;   ///< degrees per scaled second about +Y

    void Awake() override;
    void Update() override;

private:
    Vec3 _restPosition{};
    float _phase = 0;
};

}  // namespace zb
