#pragma once
#include <cstdint>

namespace zb {

/// A lot's current variant, and the variant a construction object shows. Stored as its integer.
enum class MetaBuildingState : int32_t {
    NotBuilt = 0,
    BuildingForCoins = 1,
    BuildingForGems = 2,
    BuildingForAd = 3
};

/// The stored integer as a state; values outside 0..3 are none.
inline bool IsMetaBuildingState(int32_t id) {
    return id >= 0 && id <= 3;
}

}  // namespace zb
