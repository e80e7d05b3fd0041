#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zb {

/// Keeps the big enemy's slam ring lying flat on the ground under its hip while the body sways,
/// lunges and walks (the hip itself bobs by half a metre during a slam).
class SlamRing : public Component {
public:
    static constexpr float ProbeLength = 4.0f;  ///< m below the hip the ground is looked for
    static constexpr float Lift = 0.02f;        ///< m above the ground, so it does not flicker

    void Setup(Transform& hip);
    void LateUpdate() override;

private:
    Ref<GameObject> _hip;
};

}  // namespace zb
