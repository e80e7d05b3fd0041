#pragma once
#include <string_view>

#include "engine/log/Log.h"
#include "engine/scene/Component.h"

namespace zb {

class AnalyticsBackend;

/// Starts the analytics service and reports every error line of the game's log to it as the
/// design event "Exception", once per line. Warnings and diagnostics are not reported.
class AnalyticsManager : public Component {
public:
    static constexpr const char* kExceptionEvent = "Exception";

    /// Initialises the service and starts watching the log.
    void Start() override;
    void OnDestroy() override;
    /// The log handler: an error line sends "Exception".
    void OnLogMessage(LogLevel level, std::string_view message);

private:
    AnalyticsBackend* backend() const;
    int _logObserver = 0;
};

}  // namespace zb
