#pragma once
#include <string>

namespace zb {

/// The outside analytics and attribution services, as far as the game uses them.
class AnalyticsBackend {
public:
    virtual ~AnalyticsBackend() = default;
    virtual void Initialize() = 0;
    /// A named design event (e.g. "Exception").
    virtual void DesignEvent(const std::string& name) = 0;
    /// An attribution event with one whole-number value (e.g. the level completed).
    virtual void AttributionEvent(const std::string& name, long long value) = 0;
};

}  // namespace zb
