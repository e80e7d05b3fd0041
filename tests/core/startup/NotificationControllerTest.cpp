/*
 * Checks how a push time is parsed, how one notification per day is scheduled from it, and how the
 * texts are read from JSON. StartApp plays an app start: it drops the static state, reopens the
 * notifications and replaces the controller, while the fixture's preferences and clock carry on.
 * Scheduling tests set the clock, start the app once or more and compare what is pending. The push
 * time has to be set before Init, which schedules by it.
 */
#include <gtest/gtest.h>

#include "tests/core/startup/StartupFixture.h"

namespace zb {
namespace {

struct NotificationControllerTest : test::StartupFixture {
    // Leaves Init to the caller, so settings can still be changed first. The number of texts is
    // also the number of days that get scheduled.
    NotificationController& Create(int texts = 3) {
        auto& c = boot.CreateGameObject("Notifications").AddComponent<NotificationController>();
        c.notificationSettings = Texts(texts);
        return c;
    }
    /// One app start at the clock's time with the given push time.
    void StartApp(const std::string& pushTime, int texts = 3) {
        NotificationController::ResetStatics();
        ReopenNotifications();
        // The controller of the previous start has to go first, and the flush makes sure that it
        // is gone before the new one is created.
        for (auto* c : world.FindObjectsOfType<NotificationController>()) boot.Destroy(c->gameObject());
        world.FlushDestroyed();
        auto& c = Create(texts);
        std::string error;
        // A fatal failure here leaves only StartApp, not the calling test, which then goes on
        // without Init having run.
        ASSERT_TRUE(c.SetNotificationTime(pushTime, error)) << error;
        c.Init();
    }
    std::vector<std::string> PendingTimes() const {
        std::vector<std::string> out;
        // Joins time and title, as in "2024-05-01 20:30:00 Day 0", so one comparison covers the
        // order, the day and the text chosen for it.
        for (auto& n : notifications->Pending()) out.push_back(n.fireTime.ToString() + " " + n.title);
        return out;
    }
};

TEST_F(NotificationControllerTest, NotificationTimeParsing) {
    auto& c = Create();
    struct Case {
        const char* text;
        const char* error;  // empty: accepted
    };
    // Blanks around either number are accepted, but a missing hour is not. The last row exceeds a
    // 32-bit int and must be turned down like any other bad hour, not wrap into a valid one.
    const Case cases[] = {
        {"20:30", ""},
        {" 7 : 05 ", ""},
        {"0:0", ""},
        {"23:59", ""},
        {"", "Notification time is empty"},
        {"   ", "Notification time is empty"},
        {"2030", "Notification time format is not valid"},
        {"20:30:00", "Notification time format is not valid"},
        {"24:00", "Notification time format is not valid"},
        {"20:60", "Notification time format is not valid"},
        {"-1:30", "Notification time format is not valid"},
        {"aa:bb", "Notification time format is not valid"},
        {":30", "Notification time format is not valid"},
        {"999999999999:1", "Notification time format is not valid"},
    };
    for (const Case& k : cases) {
        // The time is static and would carry over between rows: the accepted 23:59 would still be
        // set when the empty text is refused, and the check for the default of 20:00 would fail.
        NotificationController::NotificationTime.reset();
        std::string error;
        bool ok = c.SetNotificationTime(k.text, error);
        EXPECT_EQ(ok, std::string(k.error).empty()) << "'" << k.text << "'";
        if (!ok) {
            EXPECT_EQ(error, k.error) << "'" << k.text << "'";
            EXPECT_EQ(c.GetNotificationTime(), (DateTime{2024, 5, 1, 20, 0, 0})) << "unchanged default";
        }
    }
    std::string error;
    ASSERT_TRUE(c.SetNotificationTime(" 7 : 05 ", error));
    // The parsed hour and minute are placed on the clock's current date, with seconds at zero.
    EXPECT_EQ(c.GetNotificationTime(), (DateTime{2024, 5, 1, 7, 5, 0}));
}

TEST_F(NotificationControllerTest, RegistersItsChannelOnce) {
    auto& c = Create();
    c.notificationSettings.applicationId = "com.zip.brawl";
    c.notificationSettings.productName = "Zipbrawl";
    c.Init();
    // The second call must leave the channel as it is.
    c.Init();
    // The id is the application id without its dots, followed by "_channel".
    EXPECT_EQ(c.ChannelId(), "comzipbrawl_channel");
    ASSERT_TRUE(notifications->HasChannel("comzipbrawl_channel"));
    EXPECT_EQ(c.defaultNotificationChannel, (NotificationChannel{"comzipbrawl_channel", "Zipbrawl Channel",
                                                                 "For Generic notifications", 3}));
}

TEST_F(NotificationControllerTest, BeforeThePushTimeTheFirstIsTodayThenOneADay) {
    clock.SetNow({2024, 5, 1, 12, 0, 0});
    StartApp("20:30");
    EXPECT_EQ(PendingTimes(),
              (std::vector<std::string>{"2024-05-01 20:30:00 Day 0", "2024-05-02 20:30:00 Day 1",
                                        "2024-05-03 20:30:00 Day 2"}));
    // The key ends in the day's distance from today, so 0 stands for a notification due today.
    EXPECT_TRUE(prefs.HasKey("comzipbrawlgame_channel_0"));
}

TEST_F(NotificationControllerTest, AfterThePushTimeTheFirstIsTomorrow) {
    // The last day of May also makes the schedule cross into the next month.
    clock.SetNow({2024, 5, 31, 21, 0, 0});
    StartApp("20:30");
    EXPECT_EQ(PendingTimes(),
              (std::vector<std::string>{"2024-06-01 20:30:00 Day 0", "2024-06-02 20:30:00 Day 1",
                                        "2024-06-03 20:30:00 Day 2"}));
    // Today's time has passed, so the distances run from 1 to 3 and key 0 is not written. The
    // titles still begin at Day 0.
    EXPECT_FALSE(prefs.HasKey("comzipbrawlgame_channel_0"));
    EXPECT_TRUE(prefs.HasKey("comzipbrawlgame_channel_3"));
}

TEST_F(NotificationControllerTest, ASecondStartTheSameDayKeepsThePendingOnes) {
    clock.SetNow({2024, 5, 1, 9, 0, 0});
    StartApp("20:30");
    std::vector<int> ids;
    for (auto& n : notifications->Pending()) ids.push_back(n.id);

    clock.SetNow({2024, 5, 1, 15, 0, 0});
    StartApp("20:30");
    std::vector<int> again;
    for (auto& n : notifications->Pending()) again.push_back(n.id);
    // Times alone would look the same if everything had been cancelled and scheduled again; equal
    // ids show that the entries were kept.
    EXPECT_EQ(again, ids);
}

TEST_F(NotificationControllerTest, StartsOnLaterDaysKeepExactlyOneNotificationPerDay) {
    clock.SetNow({2024, 5, 1, 9, 0, 0});
    StartApp("20:30");
    clock.SetNow({2024, 5, 2, 9, 0, 0});  // yesterday's day-1 notification is now today's
    StartApp("20:30");
    // The first start left May 1 to 3 pending. Now May 2 must appear once, under the title Day 0
    // instead of its earlier Day 1, and May 4 is added at the end.
    EXPECT_EQ(PendingTimes(),
              (std::vector<std::string>{"2024-05-02 20:30:00 Day 0", "2024-05-03 20:30:00 Day 1",
                                        "2024-05-04 20:30:00 Day 2"}));
    clock.SetNow({2024, 5, 3, 22, 0, 0});  // and once after the push time
    StartApp("20:30");
    // At 22:00 on May 3 that day's time is over, so the series begins on May 4, which moves from
    // Day 2 to Day 0.
    EXPECT_EQ(PendingTimes(),
              (std::vector<std::string>{"2024-05-04 20:30:00 Day 0", "2024-05-05 20:30:00 Day 1",
                                        "2024-05-06 20:30:00 Day 2"}));
}

TEST_F(NotificationControllerTest, ANewPushTimeReplacesThePendingOnes) {
    clock.SetNow({2024, 5, 1, 9, 0, 0});
    StartApp("20:30");
    // Same day and same clock, so only the changed time can cause the replacement; none of the
    // 20:30 entries may remain beside the new ones.
    StartApp("19:00");
    EXPECT_EQ(PendingTimes(),
              (std::vector<std::string>{"2024-05-01 19:00:00 Day 0", "2024-05-02 19:00:00 Day 1",
                                        "2024-05-03 19:00:00 Day 2"}));
}

TEST_F(NotificationControllerTest, NoTextsScheduleNothing) {
    StartApp("20:30", 0);
    EXPECT_TRUE(notifications->Pending().empty());
}

TEST_F(NotificationControllerTest, ShippedTextsLoadCleanly) {
    std::vector<std::string> errors;
    auto s = NotificationSettings::Load(std::string(ZB_SOURCE_DATA) + "/channel/notifications.json", errors);
    // Reading front() is fine here, because the message is only evaluated when the check fails,
    // and then the list is not empty.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_GE(s.notifications.size(), 1u);
}

TEST_F(NotificationControllerTest, BadTextsAreNamedAndSkipped) {
    // One good entry is followed by two bad ones, an object with an empty title and a bare number.
    // Each bad entry yields one error naming its index from 0, and reading goes on after the
    // first.
    dir.Write("notifications.json", R"({"applicationId": "com.zipbrawl.game",
        "notifications": [{"Title": "ok", "Message": "fine"}, {"Title": ""}, 7]})");
    std::vector<std::string> errors;
    auto s = NotificationSettings::Load(dir / "notifications.json", errors);
    EXPECT_EQ(s.notifications, (std::vector<NotificationDescription>{{"ok", "fine"}}));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("notifications.json: field 'notifications[1]'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("'notifications[2]'"), std::string::npos) << errors[1];
}

}  // namespace
}  // namespace zb
