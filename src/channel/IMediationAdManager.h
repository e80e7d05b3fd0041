#pragma once

namespace zb {

/// An advertising mediation network's manager, as the reconnection hook sees it. Implemented by a
/// component on the same object as the hook.
class IMediationAdManager {
public:
    virtual ~IMediationAdManager() = default;
    /// Asks every ad network for fresh ads.
    virtual void RequestAllAds() = 0;
};

}  // namespace zb
