#pragma once
#include <optional>
#include <vector>

#include "src/core/level/EnvironmentData.h"
#include "src/core/level/LevelTemplateRef.h"

namespace zb {

/// The level pools and the environment rotation, as authored in data/levels/lists.
struct LevelLists {
    std::optional<EnvironmentData> debugEnvironment;
    std::vector<EnvironmentData> environmentDatas;
    int32_t environmentChangeInterval = 1;
    LevelTemplateRef debugLevel;
    std::vector<LevelTemplateRef> tutorialLevels;
    std::vector<LevelTemplateRef> startingLevels;
    std::vector<LevelTemplateRef> randomLevels;
};

}  // namespace zb
