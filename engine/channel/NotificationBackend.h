#pragma once
#include <optional>
#include <string>

#include "engine/channel/LocalDateTime.h"
#include "engine/channel/NotificationChannel.h"
#include "engine/channel/ScheduledNotification.h"

namespace zb {

/// The platform's local notifications: channels, scheduling at a local date and time, and asking
/// whether an id is still pending.
class NotificationBackend {
public:
    virtual ~NotificationBackend() = default;
    virtual bool HasChannel(const std::string& channelId) const = 0;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    /// Schedules a notification; returns its id (> 0), or 0 when it could not be scheduled.
    virtual int Schedule(const std::string& channelId, const std::string& title, const std::string& text,
                         const LocalDateTime& fireTime) = 0;
    /// The notification `id` while it is still pending; nullopt once it fired, was cancelled or
    /// never existed.
    virtual std::optional<ScheduledNotification> Find(int id) const = 0;
    virtual void Cancel(int id) = 0;
};

}  // namespace zb
