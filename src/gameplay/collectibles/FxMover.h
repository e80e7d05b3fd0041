#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zb {

/// Keeps a ground effect under its target: each frame it moves to the target, then down onto
/// the walkable surface (tagged "SurfaceToMove") within 5 m below it, if there is one.
class FxMover : public Component {
public:
    static constexpr const char* SurfaceTag = "SurfaceToMove";
    static constexpr float RayLength = 5.0f;

    Ref<GameObject> _target;

    void Update() override;
};

}  // namespace zb
