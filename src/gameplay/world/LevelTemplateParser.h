#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/LoadResult.h"
#include "src/core/level/LevelType.h"
#include "src/gameplay/world/LevelTemplate.h"

namespace zb {

/// Reads and checks level files. A missing field, an unknown enemy kind or level type, or a
/// layout the stage sequencer cannot finish (no stage, more than four, a stage without enemies
/// on a level with no timer, a gold enemy before the last stage, overlapping platforms, spawns
/// off the platform) is refused with an error that names the file and the field.
class LevelTemplateParser {
public:
    static constexpr int MaxStages = 4;
    /// Open air between two neighbouring platforms, metres.
    static constexpr float MinStageGap = 4.0f;

    /// `fileName` prefixes every error ("levels/Random_3.json: stages[1].enemies.Blue: ...").
    static LoadResult<LevelTemplate> Parse(std::string_view text, const std::string& fileName);

    static std::optional<LevelType> LevelTypeFromString(std::string_view name);
    static const char* ToString(LevelType type);
};

}  // namespace zb
