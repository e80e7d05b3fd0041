#pragma once
#include <string>

namespace zb {

/// A local-notification channel (Android's notion; the desktop keeps it in its schedule file).
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  ///< the platform's default importance
    bool operator==(const NotificationChannel&) const = default;
};

}  // namespace zb
