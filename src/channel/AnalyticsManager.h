#pragma once
#include <atomic>
#include <memory>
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
    /// Reports the error lines logged since the last frame (any thread may log).
    void Update() override;
    void OnDestroy() override;
    /// The log handler: an error line sends "Exception".
    void OnLogMessage(LogLevel level, std::string_view message);

private:
    /// Shared with the log's observer, which may outlive this component for a moment.
    struct Pending {
        std::atomic<int> errors{0};
        std::atomic<bool> reporting{false};  // lines logged while reporting are not reported
    };
    AnalyticsBackend* backend() const;
    int _logObserver = 0;
    std::shared_ptr<Pending> _pending = std::make_shared<Pending>();
};

}  // namespace zb
