#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/channel/NotificationChannel.h"
#include "engine/routine/Routine.h"
#include "src/core/DateTime.h"
#include "src/core/Singleton.h"
#include "src/core/startup/NotificationSettings.h"

namespace zb {

class NotificationBackend;
class Prefs;

/// Schedules the daily local notifications: one per configured text, a day apart, at the push
/// time, starting today (or tomorrow once today's time has passed). Each start refreshes them
/// without duplicating those still pending.
class NotificationController : public Singleton<NotificationController> {
public:
    /// The texts and the application identity. Filled from `settingsFile`, when that is set, on
    /// creation (or at Init when a start-up reaches it first).
    NotificationSettings notificationSettings;
    std::filesystem::path settingsFile;
    NotificationChannel defaultNotificationChannel;

    /// The time of day notifications fire; today at 20:00:00 until set.
    static inline std::optional<DateTime> NotificationTime;
    /// Forgets the time and the instance (between tests).
    static void ResetStatics();

    void Awake() override;

    /// The channel id: the application id without its dots, then "_channel".
    std::string ChannelId() const;
    DateTime GetNotificationTime() const;

    /// Sets the time from "hours:minutes" (today at that time, second 0). Returns false and sets
    /// `error` for an empty text ("Notification time is empty") or a malformed one ("Notification
    /// time format is not valid"), leaving the time unchanged.
    [[nodiscard]] bool SetNotificationTime(const std::string& notificationTime, std::string& error);
    /// Asks for permission where the platform needs it, then Init().
    Routine RegisterNotifications();
    /// Registers the channel if it is new, then schedules.
    void Init();
    void ScheduleNotifications();
    void ScheduleMessageSequenceWithExactTime(const std::vector<NotificationDescription>& notifications,
                                              const std::function<DateTime()>& notificationTime);

private:
    void EnsureSettingsLoaded();
    NotificationBackend* backend() const;
    Prefs* prefs() const;
    DateTime Now() const;
    bool _settingsLoaded = false;
};

}  // namespace zb
