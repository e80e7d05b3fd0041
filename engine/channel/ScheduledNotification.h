#pragma once
#include <string>

#include "engine/channel/LocalDateTime.h"

namespace zb {

/// A local notification waiting to fire.
struct ScheduledNotification {
    int id = 0;
    std::string channelId;
    std::string title;
    std::string text;
    LocalDateTime fireTime;  ///< on the device's local clock
};

}  // namespace zb
