#pragma once
#include <cstdint>

#include "engine/scene/Component.h"
#include "src/gameplay/FloatingNumberSeam.h"
#include "src/gameplay/enemies/TrackedSeam.h"

namespace zb {

/// The points shown over a kill or a smashed pole. Its object is the number's place in the
/// world; the interface's floating-number layer draws it, so it reads over the level and under
/// the HUD. Each time the object is switched on (again) the number appears anew.
class PointsText : public Component {
public:
    int32_t points = 0;

    void Inject(const Container& container) override;
    void OnEnable() override;

private:
    TrackedSeam<FloatingNumberSeam> _numbers;
};

}  // namespace zb
