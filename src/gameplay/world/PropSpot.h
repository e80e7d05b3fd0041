#pragma once
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

namespace zb {

/// Records where a smashable prop stands and what it drops, on the stand-in a level builds while
/// no prop hook is given.
class PropSpot : public Component {
public:
    std::string kind;
    bool isSpawnCoinsAndGems = true;
    bool isSpawnKey = false;
    float coinsAndGemsRatio = 1.0f;
    int32_t collectedObjectsCount = 10;
};

}  // namespace zb
