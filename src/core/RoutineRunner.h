#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zb {

/// Scene-independent host for routines whose starter may be switched off or destroyed before they
/// end (vibration patterns, box drops, prop clean-up, key animations). Survives scene loads; a
/// later duplicate destroys itself.
class RoutineRunner : public Component {
public:
    /// The surviving runner; reads empty until one is created (and after it is destroyed).
    static inline Ref<RoutineRunner> instance;

    void Awake() override;
};

}  // namespace zb
