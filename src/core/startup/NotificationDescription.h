#pragma once
#include <string>

namespace zb {

/// One daily notification's texts.
struct NotificationDescription {
    std::string Title;
    std::string Message;
    bool operator==(const NotificationDescription&) const = default;
};

}  // namespace zb
