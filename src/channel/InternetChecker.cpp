/*
 * Polls the connectivity probe and publishes its last answer in a flag. The physics step decides
 * when a check is due, and a routine waits for the reply, so the flag keeps its old value while a
 * check is running.
 */
#include "src/channel/InternetChecker.h"

#include <memory>
#include <optional>

#include "engine/channel/ConnectivityProbe.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"

namespace zb {

void InternetChecker::FixedUpdate() {
    // The start value of -1e9 makes the first check due at once.
    if (_checking || time().unscaledTime - _lastStart < checkIntervalSeconds) return;
    ConnectivityProbe* probe = world().services().TryResolve<ConnectivityProbe>();
    if (!probe) {
        if (!_warnedNoProbe) Log::Warning("connectivity: no probe bound; the game counts as offline");
        _warnedNoProbe = true;
        // Leaves _lastStart alone, so a probe bound later is asked on the next step.
        return;
    }
    _lastStart = time().unscaledTime;
    StartRoutine(CheckRoutine(*probe));
}

Routine InternetChecker::CheckRoutine(ConnectivityProbe& probe) {
    _checking = true;
    // Shared with the probe: an answer arriving after this routine stopped lands nowhere harmful.
    auto answer = std::make_shared<std::optional<bool>>();
    probe.Check([answer](bool online) { *answer = online; });
    co_await WaitUntil(answer, [](const std::shared_ptr<std::optional<bool>>& a) { return a->has_value(); });
    IsInternetAvilable = **answer;
    _checking = false;
}

}  // namespace zb
