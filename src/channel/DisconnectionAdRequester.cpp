/*
 * Requests ads once per online spell by watching the connectivity flag from the physics step.
 * Start looks up the checker and the mediation manager on its own object; without a checker
 * nothing is ever requested.
 */
#include "src/channel/DisconnectionAdRequester.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "src/channel/IMediationAdManager.h"
#include "src/channel/InternetChecker.h"

namespace zb {

void DisconnectionAdRequester::Start() {
    internetChecker = gameObject().GetComponent<InternetChecker>();
    currentMediationAdManager = gameObject().GetComponent<IMediationAdManager>();
    // A cross-cast from the interface to its component, because a plain interface pointer cannot
    // show that the object was destroyed.
    _mediationComponent = dynamic_cast<Component*>(currentMediationAdManager);
}

void DisconnectionAdRequester::FixedUpdate() {
    if (!internetChecker) return;
    if (!internetChecker->IsInternetAvilable) {
        isConnectAfterDisconnect = false;
        IsAdWasRequestedAfterDisconnect = false;
        return;
    }
    isConnectAfterDisconnect = true;
    if (IsAdWasRequestedAfterDisconnect) return;
    Log::Info("Ads was requested after network connect");
    // Online, offline, online gives two requests, since only the offline branch clears this flag.
    IsAdWasRequestedAfterDisconnect = true;
    if (currentMediationAdManager && _mediationComponent) currentMediationAdManager->RequestAllAds();
}

}  // namespace zb
