#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/channel/AnalyticsBackend.h"

namespace zb {

/// The desktop stand-in for the analytics and attribution services: a recording stub that keeps
/// every event and logs it at info level. Nothing leaves the machine.
class LoggingAnalyticsBackend : public AnalyticsBackend {
public:
    void Initialize() override;
    void DesignEvent(const std::string& name) override;
    void AttributionEvent(const std::string& name, long long value) override;

    /// Sees every call: the kind ("init", "design", "attribution"), the name and the value (the
    /// app's trace). Empty: none.
    using Observer = std::function<void(const char* kind, const std::string& name, long long value)>;
    void SetObserver(Observer observer) { _observer = std::move(observer); }

    bool initialized() const { return _initialized; }
    /// Every event as "design <name>" or "attribution <name> <value>", in order.
    const std::vector<std::string>& events() const { return _events; }

private:
    bool _initialized = false;
    std::vector<std::string> _events;
    Observer _observer;
};

}  // namespace zb
