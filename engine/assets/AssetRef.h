#pragma once
#include <string>

namespace zb {

/// Names a data file relative to the game's data directory (e.g. "levels/level_01.json").
struct AssetRef {
    std::string path;
    bool empty() const { return path.empty(); }
    bool operator==(const AssetRef&) const = default;
};

}  // namespace zb
