/*
 * Schedules a sequence of daily messages at one time of day. Init loads the settings, makes sure
 * the channel exists and passes the messages on, one per day in list order. The id of each
 * scheduled message is kept in the preferences under the channel and day number, so a later start
 * can keep or replace what is pending. SetNotificationTime only stores the time, so it must be
 * called before Init to affect that schedule.
 */
#include "src/core/startup/NotificationController.h"

#include <cctype>

#include "engine/channel/LocalDateTime.h"
#include "engine/channel/NotificationBackend.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/World.h"
#include "src/core/Clock.h"

namespace zb {
namespace {

LocalDateTime ToLocal(const DateTime& d) {
    return {d.year, d.month, d.day, d.hour, d.minute, d.second};
}

// The casts are needed because std::isspace is undefined for negative char values. The result is a
// view into the caller's text and must not outlive it.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// A whole number of at most two digits with an optional sign, as the push time allows.
std::optional<int> ParseSmallInt(std::string_view s) {
    // Trimmed only before the sign is read, so " +7 " gives 7 but "+ 7" is refused.
    s = Trim(s);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // Counts the digits after the sign, so "-12" passes and "123" does not; the value cannot
    // exceed 99.
    if (s.empty() || s.size() > 2) return std::nullopt;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return negative ? -v : v;
}

}  // namespace

void NotificationController::ResetStatics() {
    // Without a stored time, the next read falls back to the 20:00 default.
    NotificationTime.reset();
    ResetInstance();
}

void NotificationController::Awake() {
    EnsureSettingsLoaded();
}

void NotificationController::EnsureSettingsLoaded() {
    // Called from both Awake and Init, so whichever comes first loads the file. An empty path
    // leaves the flag unset, and a later call can still load once the path is known.
    if (_settingsLoaded || settingsFile.empty()) return;
    // Set before loading, so a faulty file is reported once and not tried again.
    _settingsLoaded = true;
    std::vector<std::string> errors;
    notificationSettings = NotificationSettings::Load(settingsFile, errors);
    for (auto& e : errors) Log::Error("notifications: " + e);
}

// Drops the dots, so "a.b.c" becomes "abc_channel". The id also starts the preference keys, so
// changing applicationId changes those keys too.
std::string NotificationController::ChannelId() const {
    std::string id;
    for (char c : notificationSettings.applicationId)
        if (c != '.') id += c;
    return id + "_channel";
}

DateTime NotificationController::Now() const {
    return Clock::From(world().services()).Now();
}

DateTime NotificationController::GetNotificationTime() const {
    // The first read without a set time stores today's 20:00, and later reads return that same
    // value.
    if (!NotificationTime) NotificationTime = Now().At(20, 0, 0);
    return *NotificationTime;
}

bool NotificationController::SetNotificationTime(const std::string& notificationTime, std::string& error) {
    if (Trim(notificationTime).empty()) {
        error = "Notification time is empty";
        return false;
    }
    size_t colon = notificationTime.find(':');
    // Exactly one colon is allowed, so "20:30:00" is refused. On any failure the stored time stays
    // as it was.
    if (colon == std::string::npos || notificationTime.find(':', colon + 1) != std::string::npos) {
        error = "Notification time format is not valid";
        return false;
    }
    auto hours = ParseSmallInt(std::string_view(notificationTime).substr(0, colon));
    auto minutes = ParseSmallInt(std::string_view(notificationTime).substr(colon + 1));
    // Signs get through the number parser, so the range check is what refuses "-1:30", as it does
    // "24:00". "7:5" is accepted as 07:05.
    if (!hours || !minutes || *hours < 0 || *hours > 23 || *minutes < 0 || *minutes > 59) {
        error = "Notification time format is not valid";
        return false;
    }
    NotificationTime = Now().At(*hours, *minutes, 0);
    return true;
}

Routine NotificationController::RegisterNotifications() {
    // Desktop and Android before 13 need no permission prompt; the wait completes at once.
    Init();
    // Makes this function a coroutine although it waits for nothing.
    co_return;
}

void NotificationController::Init() {
    EnsureSettingsLoaded();
    NotificationBackend* b = backend();
    if (!b) {
        Log::Warning("notifications: no notification service bound; nothing scheduled");
        return;
    }
    defaultNotificationChannel = NotificationChannel{
        ChannelId(), notificationSettings.productName + " Channel", "For Generic notifications", 3};
    // The channel has to exist before messages are scheduled on it; the check avoids registering
    // it again at each start.
    if (!b->HasChannel(defaultNotificationChannel.id)) b->RegisterChannel(defaultNotificationChannel);
    ScheduleNotifications();
}

void NotificationController::ScheduleNotifications() {
    // The time is passed as a function, so it is read only once there are messages and both
    // services are present.
    ScheduleMessageSequenceWithExactTime(notificationSettings.notifications,
                                         [this] { return GetNotificationTime(); });
}

void NotificationController::ScheduleMessageSequenceWithExactTime(
    const std::vector<NotificationDescription>& notifications,
    const std::function<DateTime()>& notificationTime) {
    if (notifications.empty()) return;
    NotificationBackend* b = backend();
    Prefs* p = prefs();
    if (!b || !p) {
        Log::Warning("notifications: no notification service or preference store; nothing scheduled");
        return;
    }
    const DateTime t = notificationTime();
    const DateTime now = Now();
    // Once today's time has passed, the whole sequence moves by one day. With 20:00 set, a start
    // at 21:30 puts the first message on tomorrow (d = 1), while a start at exactly 20:00:00 still
    // uses today (d = 0).
    const bool late = now > t;
    const std::string channel = ChannelId();
    for (size_t i = 0; i < notifications.size(); ++i) {
        const int d = static_cast<int>(i) + (late ? 1 : 0);
        const std::string key = channel + "_" + std::to_string(d);
        const auto& text = notifications[i];
        // The date comes from now and the clock time from `t`, plus 86400 seconds per day: d = 2
        // adds 172800. The product is 64-bit, so a long list cannot overflow it.
        const LocalDateTime fireAt =
            ToLocal(now.At(t.hour, t.minute, t.second).AddSeconds(int64_t{86400} * d));

        if (p->HasKey(key)) {
            auto pending = b->Find(p->GetInt(key));
            // Keys count days from the start that scheduled them, so yesterday's "day 1" is today:
            // a pending one is kept only when it is this slot's day and text, else it is replaced.
            if (pending && pending->fireTime == fireAt && pending->title == text.Title &&
                pending->text == text.Message)
                continue;
            // Cancelled before the new one is scheduled, or both would be shown.
            if (pending) b->Cancel(pending->id);
            // Also removes the key of a message that is no longer pending, and leaves no old id
            // behind if scheduling fails below.
            p->DeleteKey(key);
        }
        int id = b->Schedule(channel, text.Title, text.Message, fireAt);
        // Only a positive id is stored; after a failure the slot has no key, so the next start
        // schedules it afresh.
        if (id > 0)
            p->SetInt(key, id);
        else
            Log::Warning("notifications: could not schedule \"" + text.Title + "\" for " + fireAt.ToString());
    }
}

NotificationBackend* NotificationController::backend() const {
    return world().services().TryResolve<NotificationBackend>();
}

Prefs* NotificationController::prefs() const {
    return world().services().TryResolve<Prefs>();
}

}  // namespace zb
