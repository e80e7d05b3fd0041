#pragma once
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zb {

class Prefs;

/// The inert advertising front: no network is attached, real ads go through the channel
/// manager. One instance survives scene loads; a later duplicate destroys itself.
class AdManager : public Component {
public:
    static inline Ref<AdManager> instance;
    static constexpr const char* IsAdRemovedKey = "IsAdRemoved";

    /// The reward callback of the last ShowRewarded; nothing calls it.
    std::function<void()> GetReward;
    /// Fired after ADSIsRemoved is written, when set.
    std::function<void()> OnRemoveAdsStateChanged;

    void Awake() override;

    /// Reads the ad-removal flag and shows nothing. Each call is counted.
    void ShowInterstitial();
    void ShowBanner();
    void ShowRewarded(std::function<void()> getFunc);
    bool IsRewardedVideoReady() const { return true; }

    /// Whether "IsAdRemoved" holds 1; a missing key is first written as 0.
    bool ADSIsRemoved();
    void SetADSIsRemoved(int value);

    /// Interstitials requested so far (the trace and tests read the interstitial rule here).
    int interstitialRequests() const { return _interstitialRequests; }

private:
    Prefs& prefs() const;

    int _interstitialRequests = 0;
    // Kept from the ad network's bookkeeping; nothing reads them.
    int _interstitialShownCount = 0;
    int _rewardedShownCount = 0;
    bool _isSuccess = false;
};

}  // namespace zb
