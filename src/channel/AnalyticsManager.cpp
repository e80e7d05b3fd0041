#include "src/channel/AnalyticsManager.h"

#include "engine/channel/AnalyticsBackend.h"
#include "engine/scene/World.h"

namespace zb {

AnalyticsBackend* AnalyticsManager::backend() const {
    return world().services().TryResolve<AnalyticsBackend>();
}

void AnalyticsManager::Start() {
    AnalyticsBackend* b = backend();
    if (!b) {
        Log::Warning("analytics: no analytics service bound; nothing is reported");
        return;
    }
    b->Initialize();
    // Counted here on whatever thread logs, reported on the main loop.
    std::shared_ptr<Pending> pending = _pending;
    _logObserver = Log::AddObserver([pending](LogLevel level, std::string_view) {
        if (level == LogLevel::Error && !pending->reporting) ++pending->errors;
    });
}

void AnalyticsManager::Update() {
    // A backend that logs an error while reporting must not report that line again.
    _pending->reporting = true;
    for (int n = _pending->errors.exchange(0); n > 0; --n) OnLogMessage(LogLevel::Error, {});
    _pending->reporting = false;
}

void AnalyticsManager::OnDestroy() {
    if (_logObserver) Log::RemoveObserver(_logObserver);
    _logObserver = 0;
}

void AnalyticsManager::OnLogMessage(LogLevel level, std::string_view /*message*/) {
    if (level != LogLevel::Error || IsDestroyed()) return;
    if (AnalyticsBackend* b = backend()) b->DesignEvent(kExceptionEvent);
}

}  // namespace zb
