#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "src/core/startup/NotificationDescription.h"

namespace zb {

/// The daily notifications asset (data/channel/notifications.json): the application's identity,
/// which names the notification channel, and the texts, one per day in order.
struct NotificationSettings {
    std::string applicationId = "com.zipbrawl.game";
    std::string productName = "Zipbrawl";
    std::vector<NotificationDescription> notifications;

    static constexpr size_t kMaxNotifications = 60;
    static constexpr size_t kMaxText = 512;

    /// Reads the asset. A missing or bad file gives no notifications; a bad entry is skipped;
    /// every problem adds an error naming the file and field.
    static NotificationSettings Load(const std::filesystem::path& file, std::vector<std::string>& errors);
};

}  // namespace zb
