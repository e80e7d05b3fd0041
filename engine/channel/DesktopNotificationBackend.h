#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/channel/NotificationBackend.h"

namespace zb {

/// Desktop local notifications: the schedule is a JSON file (`notifications.json` in the
/// persistent data directory). Changes are gathered and written crash-safely by Flush() (the end
/// of the frame, and on destruction), and only when the file would read differently: a start
/// that schedules a week of notifications writes once. A notification counts
/// as fired once the local clock reaches its time. A schedule file that does not parse is moved
/// aside and reported; the schedule then starts empty.
class DesktopNotificationBackend : public NotificationBackend {
public:
    using NowFn = std::function<LocalDateTime()>;

    /// `now` reads the local clock (empty: the system clock).
    explicit DesktopNotificationBackend(std::filesystem::path file, NowFn now = {});
    /// Writes what is still unwritten.
    ~DesktopNotificationBackend() override;

    bool HasChannel(const std::string& channelId) const override;
    void RegisterChannel(const NotificationChannel& channel) override;
    int Schedule(const std::string& channelId, const std::string& title, const std::string& text,
                 const LocalDateTime& fireTime) override;
    std::optional<ScheduledNotification> Find(int id) const override;
    void Cancel(int id) override;

    /// Writes the schedule if it changed since it was last read or written.
    void Flush();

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
    void MarkChanged() { _changed = true; }
    std::string Serialise();

    std::filesystem::path _file;
    NowFn _now;
    std::map<std::string, NotificationChannel> _channels;
    std::map<int, ScheduledNotification> _scheduled;
    int _nextId = 1;
    std::vector<std::string> _loadErrors;
    bool _changed = false;
    std::string _onDisk;  // the file's text as last read or written
};

}  // namespace zb
