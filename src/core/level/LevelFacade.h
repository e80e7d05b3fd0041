#pragma once
#include <optional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/core/level/EnvironmentData.h"
#include "src/core/level/LevelType.h"

namespace zb {

/// Sits on the root of every level template and describes the level.
class LevelFacade : public Component {
public:
    /// The most recently created level's facade.
    static Ref<LevelFacade> Instance;

    std::optional<EnvironmentData> customEnvironment;
    zb::LevelType LevelType = zb::LevelType::BaseLevel;

    const EnvironmentData* CustomEnvironment() const {
        return customEnvironment ? &*customEnvironment : nullptr;
    }

    void Awake() override;
};

}  // namespace zb
