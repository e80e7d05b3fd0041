#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "src/core/startup/GameGenre.h"

namespace zb {

/// The start-up kit's settings asset (data/channel/QuorrelSettings.json). Only the push time is
/// used by the game; the analytics keys belong to the platform's own setup and are not read here.
struct QuorrelSettings {
    /// "hours:minutes" of the daily notification, or "skip" (any case) to switch them off.
    std::string pushNotificationTime = "20:00";
    GameGenre gameGenre = GameGenre::Hypercasual;

    /// Reads the asset; nullopt when the file is missing or is not a JSON object. A bad field
    /// keeps its default and adds an error naming the file and field.
    static std::optional<QuorrelSettings> Load(const std::filesystem::path& file,
                                               std::vector<std::string>& errors);
};

}  // namespace zb
