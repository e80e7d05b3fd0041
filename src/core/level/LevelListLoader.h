#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "src/core/level/LevelLists.h"

namespace zb {

/// Reads data/levels/lists/levels.json. Any fault gives nullopt and an error naming the file and
/// field; the limits the selection relies on (a random level, an environment, an interval of at
/// least 1) are checked here.
class LevelListLoader {
public:
    static std::optional<LevelLists> Load(const std::filesystem::path& file, std::string& error);
    static std::optional<LevelLists> Parse(std::string_view text, const std::string& fileName,
                                           std::string& error);
};

}  // namespace zb
