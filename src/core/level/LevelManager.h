#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/core/level/EnvironmentData.h"
#include "src/core/level/LevelLists.h"
#include "src/core/level/LevelProgressSource.h"
#include "src/core/level/LevelTemplateRef.h"

namespace zb {

class LoadedLevelSource;

/// Picks the level to load and its environment from the saved counters. Holds no state of its
/// own. Project scope.
class LevelManager : public Component {
public:
    LevelManager() = default;
    explicit LevelManager(LevelLists lists);

    std::optional<EnvironmentData> debugEnvironment;
    /// Must not be empty.
    std::vector<EnvironmentData> environmentDatas;
    /// Levels per environment; at least 1.
    int32_t environmentChangeInterval = 1;
    LevelTemplateRef debugLevel;
    std::vector<LevelTemplateRef> tutorialLevels;
    std::vector<LevelTemplateRef> startingLevels;
    /// Looped forever after the others; must not be empty.
    std::vector<LevelTemplateRef> randomLevels;
    /// Both project scope like this service, so they outlive every call.
    LevelProgressSource* progress = nullptr;
    LoadedLevelSource* contentLoader = nullptr;

    int32_t TutorialLevelCount() const { return int32_t(tutorialLevels.size()); }
    int32_t StartingLevelCount() const { return int32_t(startingLevels.size()); }

    void Inject(const Container& container) override;
    void Construct(LevelProgressSource* progress, LoadedLevelSource* contentLoader);

    /// The template to load now; an empty reference (logged) when there is no random level.
    LevelTemplateRef GetCurrentLevel() const;
    /// The environment for the current level; nullptr (logged) when the rotation is empty.
    const EnvironmentData* GetEnvironmentData() const;
};

}  // namespace zb
