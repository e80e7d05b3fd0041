#include "src/channel/AnalyticsManager.h"

#include "engine/channel/AnalyticsBackend.h"
#include "engine/scene/World.h"

namespace zb {

AnalyticsBackend* AnalyticsManager::backend() const {
    return world().services().TryResolve<AnalyticsBackend>();
}

void AnalyticsManager::Start() {
    if (AnalyticsBackend* b = backend())
        b->Initialize();
    else
        Log::Warning("analytics: no analytics service bound; nothing is reported");
}

void AnalyticsManager::OnLogMessage(LogLevel level, std::string_view /*message*/) {
    if (level != LogLevel::Error || _reporting || IsDestroyed()) return;
    AnalyticsBackend* b = backend();
    if (!b) return;
    _reporting = true;
    b->DesignEvent(kExceptionEvent);
    _reporting = false;
}

}  // namespace zb
