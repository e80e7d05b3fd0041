/*
 * Appends each event as text to an in-memory list, tells the observer if one is set, then logs it;
 * initialisation sets a flag and is reported the same way but adds nothing to the list.
 */
#include "engine/channel/LoggingAnalyticsBackend.h"

#include "engine/log/Log.h"

namespace zb {

void LoggingAnalyticsBackend::Initialize() {
    _initialized = true;
    if (_observer) _observer("init", "", 0);
    Log::Info("analytics: initialised (recording stub)");
}

void LoggingAnalyticsBackend::DesignEvent(const std::string& name) {
    _events.push_back("design " + name);
    if (_observer) _observer("design", name, 0);
    Log::Info("analytics: design event " + name);
}

void LoggingAnalyticsBackend::AttributionEvent(const std::string& name, long long value) {
    _events.push_back("attribution " + name + " " + std::to_string(value));
    if (_observer) _observer("attribution", name, value);
    Log::Info("attribution: " + name + " " + std::to_string(value));
}

}  // namespace zb
