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
    // The log does not pass an observer the lines it writes itself, so a failing report cannot
    // report itself.
    Ref<AnalyticsManager> self = this;
    _logObserver = Log::AddObserver([self](LogLevel level, std::string_view message) {
        if (self) self->OnLogMessage(level, message);
    });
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
