#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zb {

class IMediationAdManager;
class InternetChecker;

/// Asks the mediation manager for ads once each time the connection comes back (and once at
/// start when it is already up), so the ad slots are filled after an offline spell.
class DisconnectionAdRequester : public Component {
public:
    bool IsAdWasRequestedAfterDisconnect = false;
    Ref<InternetChecker> internetChecker;
    bool isConnectAfterDisconnect = false;
    /// The mediation manager on this object, if any.
    IMediationAdManager* currentMediationAdManager = nullptr;

    void Start() override;
    void FixedUpdate() override;

private:
    Ref<Component> _mediationComponent;  // tells whether currentMediationAdManager is still alive
};

}  // namespace zb
