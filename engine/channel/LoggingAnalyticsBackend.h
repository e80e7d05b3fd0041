#pragma once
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

    bool initialized() const { return _initialized; }
    /// Every event as "design <name>" or "attribution <name> <value>", in order.
    const std::vector<std::string>& events() const { return _events; }

private:
    bool _initialized = false;
    std::vector<std::string> _events;
};

}  // namespace zb
