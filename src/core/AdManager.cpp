/*
 * Keeps the ad-removal flag in Prefs and announces writes to it; the show methods only count, read
 * that flag or store a callback.
 */
#include "src/core/AdManager.h"

#include <utility>

#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace zb {

void AdManager::Awake() {
    if (!instance) {
        world().DontDestroyOnLoad(gameObject());
        instance = this;
    } else if (instance.get() != this) {
        scene().Destroy(gameObject());
    }
    _isSuccess = false;
}

Prefs& AdManager::prefs() const {
    return world().services().Resolve<Prefs>();
}

// No network is attached: showing is only the flag read (which also seeds its key).
void AdManager::ShowInterstitial() {
    ++_interstitialRequests;
    (void)ADSIsRemoved();
}

void AdManager::ShowBanner() {
    (void)ADSIsRemoved();
}

void AdManager::ShowRewarded(std::function<void()> getFunc) {
    GetReward = std::move(getFunc);
}

bool AdManager::ADSIsRemoved() {
    Prefs& p = prefs();
    // Seeds the key with 0, so the read below finds a stored value.
    if (!p.HasKey(IsAdRemovedKey)) p.SetInt(IsAdRemovedKey, 0);
    return p.GetInt(IsAdRemovedKey) == 1;
}

void AdManager::SetADSIsRemoved(int value) {
    // Written before the callback runs, so a handler calling ADSIsRemoved() sees the new value.
    // Only 1 counts as removed; 2 reads as false.
    prefs().SetInt(IsAdRemovedKey, value);
    if (OnRemoveAdsStateChanged) OnRemoveAdsStateChanged();
}

}  // namespace zb
