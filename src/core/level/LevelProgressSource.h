#pragma once
#include <cstdint>

namespace zb {

/// The saved level counters the level choice is made from.
struct LevelProgress {
    int32_t overallLevel = 0;
    int32_t tutorialLevel = 0;
    int32_t startingLevel = 0;
};

/// Whatever keeps the level counters (the save manager); the level manager reads them through
/// this, so level selection needs nothing of the save layer.
class LevelProgressSource {
public:
    virtual ~LevelProgressSource() = default;
    virtual LevelProgress levelProgress() const = 0;
};

}  // namespace zb
