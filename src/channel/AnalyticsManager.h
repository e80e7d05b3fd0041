#pragma once
#include <string_view>

#include "engine/log/Log.h"
#include "engine/scene/Component.h"

namespace zb {

class AnalyticsBackend;

/// Starts the analytics service and reports every error logged by the game to it as the design
/// event "Exception".
class AnalyticsManager : public Component {
public:
    static constexpr const char* kExceptionEvent = "Exception";

    void Start() override;
    /// The log handler: an error line sends "Exception". Whoever owns the log's output forwards
    /// every line here.
    void OnLogMessage(LogLevel level, std::string_view message);

private:
    AnalyticsBackend* backend() const;
    bool _reporting = false;  // an analytics failure that logs an error must not report itself
};

}  // namespace zb
