#pragma once
#include <optional>
#include <string>

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/scene/Component.h"

namespace zb {

/// Keeps the stripes of an ice plane aligned in world space however the plane is turned: when
/// its material works in world space ("SPACE" non-zero) it feeds the shader the negative yaw.
class StylizedIce_Plane_InWorldSpace : public Component {
public:
    /// Quarter turns added to the correction.
    float tangentBaseCorrection = 0.0f;
    /// Created on first use.
    std::optional<MaterialPropertyBlock> mpb;
    std::string spacePropertyId;
    std::string tangentCorrectionPropId;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace zb
