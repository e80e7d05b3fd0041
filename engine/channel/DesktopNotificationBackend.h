#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/channel/NotificationBackend.h"

namespace zb {

/// Desktop local notifications: the schedule is a JSON file (`notifications.json` in the
/// persistent data directory), rewritten crash-safely after every change. A notification counts
/// as fired once the local clock reaches its time. A schedule file that does not parse is moved
/// aside and reported; the schedule then starts empty.
class DesktopNotificationBackend : public NotificationBackend {
public:
    using NowFn = std::function<LocalDateTime()>;

    /// `now` reads the local clock (empty: the system clock).
    explicit DesktopNotificationBackend(std::filesystem::path file, NowFn now = {});

    bool HasChannel(const std::string& channelId) const override;
    void RegisterChannel(const NotificationChannel& channel) override;
    int Schedule(const std::string& channelId, const std::string& title, const std::string& text,
                 const LocalDateTime& fireTime) override;
    std::optional<ScheduledNotification> Find(int id) const override;
    void Cancel(int id) override;

    /// Pending notifications, soonest first.
    std::vector<ScheduledNotification> Pending() const;
    const std::vector<std::string>& loadErrors() const { return _loadErrors; }
    const std::filesystem::path& file() const { return _file; }

    static constexpr size_t kMaxFileBytes = 1024 * 1024;
    static constexpr size_t kMaxEntries = 1000;
    static constexpr size_t kMaxText = 1024;

private:
    LocalDateTime Now() const;
    void Load();
    void Save();

    std::filesystem::path _file;
    NowFn _now;
    std::map<std::string, NotificationChannel> _channels;
    std::map<int, ScheduledNotification> _scheduled;
    int _nextId = 1;
    std::vector<std::string> _loadErrors;
};

}  // namespace zb
