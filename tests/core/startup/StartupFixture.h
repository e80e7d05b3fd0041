/*
 * Supplies the start-up tests with a world whose services are bound to objects the test can steer
 * and inspect. The constructor clears static state, pins the clock, binds the services and
 * captures the log; the destructor undoes the static parts. Tests move the clock, boot something
 * in the boot scene, then read prefs, notifications or log.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/channel/DesktopNotificationBackend.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/World.h"
#include "engine/time/FrameLoop.h"
#include "src/core/Clock.h"
#include "src/core/startup/NotificationController.h"
#include "src/core/startup/Settings.h"
#include "tests/engine/channel/TempDir.h"

namespace zb::test {

/// A world with a pinned clock, an in-memory preference store and the desktop notification
/// schedule in a temp folder, read through the same clock.
struct StartupFixture : ::testing::Test {
    TempDir dir;
    Prefs prefs;
    Clock clock;
    std::unique_ptr<DesktopNotificationBackend> notifications;
    World world;
    FrameLoop loop{world};
    Scene& boot = world.CreateScene("Bootstrap");
    std::vector<std::pair<LogLevel, std::string>> log;

    StartupFixture() {
        NotificationController::ResetStatics();
        Settings::Reset();
        clock.SetNow({2024, 5, 1, 12, 0, 0});
        world.services().Bind<Prefs>(prefs);
        world.services().Bind<Clock>(clock);
        ReopenNotifications();
        // The sink captures this, so the destructor has to remove it before the log vector goes
        // away.
        Log::SetSink([this](LogLevel l, std::string_view m) { log.emplace_back(l, std::string(m)); });
    }
    ~StartupFixture() override {
        Log::SetSink({});
        NotificationController::ResetStatics();
        Settings::Reset();
    }

    /// As after an app restart: the schedule is read again from its file.
    void ReopenNotifications() {
        // The time is read from the clock on each call, so a later SetNow also moves the
        // schedule's idea of now.
        notifications = std::make_unique<DesktopNotificationBackend>(dir / "notifications.json", [this] {
            DateTime n = clock.Now();
            return LocalDateTime{n.year, n.month, n.day, n.hour, n.minute, n.second};
        });
        // Assigning the new backend destroyed the old one, so the service must be bound again.
        world.services().Bind<NotificationBackend>(*notifications);
    }

    static NotificationSettings Texts(int n) {
        NotificationSettings s;
        for (int i = 0; i < n; ++i)
            s.notifications.push_back({"Day " + std::to_string(i), "Message " + std::to_string(i)});
        return s;
    }

    // Matches the exact level and any part of the message.
    bool Logged(LogLevel level, const std::string& text) const {
        for (auto& [l, m] : log)
            if (l == level && m.find(text) != std::string::npos) return true;
        return false;
    }
};

}  // namespace zb::test
