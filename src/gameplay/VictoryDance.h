#pragma once
#include "engine/random/Random.h"

namespace zb {

/// The victory dances every character's animator has, and the one roll that picks one (the hero
/// and the enemies dance alike).
struct VictoryDance {
    static constexpr const char* kDance1 = "Dance1";
    static constexpr const char* kDance2 = "Dance2";
    static constexpr const char* kDance3 = "Dance3";

    static const char* Pick(Random& random) {
        switch (random.Range(1, 4)) {
            case 1:
                return kDance1;
            case 2:
                return kDance2;
            default:
                return kDance3;
        }
    }
};

}  // namespace zb
