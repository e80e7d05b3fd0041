#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace zb {

class ConnectivityProbe;

/// Keeps `IsInternetAvilable` up to date by asking the connectivity probe from the physics step.
/// One check is in flight at a time, at most one per `checkIntervalSeconds` of real time.
class InternetChecker : public Component {
public:
    bool IsInternetAvilable = false;
    /// Real seconds between the starts of two checks.
    float checkIntervalSeconds = 1.0f;

    void FixedUpdate() override;
    /// A check cut short by deactivation must not block the next ones.
    void OnDisable() override { _checking = false; }

private:
    Routine CheckRoutine(ConnectivityProbe& probe);
    bool _checking = false;
    double _lastStart = -1e9;
    bool _warnedNoProbe = false;
};

}  // namespace zb
