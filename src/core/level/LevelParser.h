#pragma once
#include <optional>
#include <string>

#include "src/core/level/LevelRemoteData.h"

namespace zb {

/// Placeholder for remote level lists; nothing is connected yet.
class LevelParser {
public:
    const std::string levelRemoteDataJson = "add json here";
    /// Always nothing.
    std::optional<LevelRemoteData> GetLevelRemoteData() const { return std::nullopt; }
};

}  // namespace zb
