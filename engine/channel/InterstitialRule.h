#pragma once

namespace zb {

/// When an interstitial placement may appear: from `fromLevel` on, then every `every` levels.
struct InterstitialRule {
    int fromLevel = 3;
    int every = 1;
    bool AllowsLevel(int level) const {
        return every > 0 && level >= fromLevel && (level - fromLevel) % every == 0;
    }
    bool operator==(const InterstitialRule&) const = default;
};

}  // namespace zb
