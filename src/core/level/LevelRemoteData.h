#pragma once
#include <string>
#include <vector>

namespace zb {

/// Level pools by name as a remote config would send them (not connected).
struct LevelRemoteData {
    std::vector<std::string> tutorialLevels;
    std::vector<std::string> startingLevels;
    std::vector<std::string> randomLevels;
};

}  // namespace zb
