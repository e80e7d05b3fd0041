#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zb {

class VirtualCamera;

/// Keeps the town view's orthographic lens wide enough for the town on any screen shape: at
/// least `minHalfHeight` metres above and below the centre and `minHalfWidth` to either side.
class TownCameraFit : public Component {
public:
    Ref<VirtualCamera> view;
    float minHalfHeight = 17.0f;
    float minHalfWidth = 8.2f;

    void LateUpdate() override;
    /// The half height for a screen of `aspect` (width / height).
    float HalfHeightFor(float aspect) const;
};

}  // namespace zb
