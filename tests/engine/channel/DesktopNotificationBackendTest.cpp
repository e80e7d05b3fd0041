/*
 * Exercises a notification backend that keeps its channels and its schedule in notifications.json.
 * The fixture's Make builds each backend on the same file and the same settable clock, so calling
 * it a second time stands for a restart of the program. Edits stay in memory until Flush or until
 * the backend is destroyed, which is why tests that reopen the file do one of the two first. Other
 * tests write the file by hand, to see what loading does with broken content. The last test covers
 * the text form in which fire times are stored.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/channel/DesktopNotificationBackend.h"
#include "engine/log/Log.h"
#include "tests/engine/channel/TempDir.h"

namespace zb {
namespace {

using test::TempDir;

struct DesktopNotificationBackendTest : ::testing::Test {
    TempDir dir;
    // Noon on 1 May 2024 is the starting time; a test moves the clock by assigning to this field.
    LocalDateTime now{2024, 5, 1, 12, 0, 0};
    NotificationChannel channel{"comzipbrawlgame_channel", "Zipbrawl Channel", "For Generic notifications",
                                3};
    void SetUp() override {
        // The sink is shared by the whole process, so TearDown has to reset it or later tests
        // would log into this empty lambda.
        Log::SetSink([](LogLevel, std::string_view) {});
    }
    void TearDown() override { Log::SetSink({}); }
    DesktopNotificationBackend Make() {
        // The lambda captures the fixture and not the time, so a backend that already exists sees
        // a later change to now.
        return DesktopNotificationBackend(dir / "notifications.json", [this] { return now; });
    }
};

TEST_F(DesktopNotificationBackendTest, ScheduleSurvivesARestartAndFiresWhenTheClockPassesIt) {
    int id;
    {
        // The inner scope ends the first backend before the second one reads the file. Flush is
        // not called here, so the write has to happen as b is destroyed.
        auto b = Make();
        EXPECT_FALSE(b.HasChannel(channel.id));
        b.RegisterChannel(channel);
        id = b.Schedule(channel.id, "Hi", "Come back", {2024, 5, 1, 20, 30, 0});
        EXPECT_GT(id, 0);
    }
    auto b = Make();
    EXPECT_TRUE(b.HasChannel(channel.id));
    auto found = b.Find(id);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->title, "Hi");
    EXPECT_EQ(found->text, "Come back");
    EXPECT_EQ(found->fireTime, (LocalDateTime{2024, 5, 1, 20, 30, 0}));

    // The clock is set to exactly the fire time: an entry counts as fired once the two are equal,
    // not a second later.
    now = {2024, 5, 1, 20, 30, 0};
    EXPECT_FALSE(b.Find(id).has_value());
    EXPECT_TRUE(b.Pending().empty());
}

// A start registers the channel and schedules a week: one write at the end of the frame, and
// none for a change that leaves the schedule as it is on disk.
TEST_F(DesktopNotificationBackendTest, TheScheduleIsWrittenOncePerFlushAndOnlyWhenItChanged) {
    auto b = Make();
    b.RegisterChannel(channel);
    // Days 2 to 8 give seven entries, all later than the fixture's clock.
    for (int day = 2; day <= 8; ++day)
        EXPECT_GT(b.Schedule(channel.id, "t", "m", {2024, 5, day, 20, 0, 0}), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "notifications.json"));
    b.Flush();
    EXPECT_EQ(Make().Pending().size(), 7u);

    // Text that the backend knows nothing about: a write by the next Flush would replace it, so
    // finding it intact proves that none took place.
    dir.Write("notifications.json", "left alone");
    b.RegisterChannel(channel);  // the same channel again: nothing to write
    b.Flush();
    std::ifstream in(dir / "notifications.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "left alone");
}

TEST_F(DesktopNotificationBackendTest, IdsAreNeverReusedAndCancelledOnesAreGone) {
    auto b = Make();
    b.RegisterChannel(channel);
    int first = b.Schedule(channel.id, "a", "a", {2024, 5, 2, 20, 0, 0});
    b.Cancel(first);
    EXPECT_FALSE(b.Find(first).has_value());
    // Both backends are alive at once, so b must write its state before the second one loads it.
    b.Flush();  // the frame ends
    auto reopened = Make();
    int second = reopened.Schedule(channel.id, "b", "b", {2024, 5, 3, 20, 0, 0});
    // The cancelled entry was the only one, so the next id cannot be derived from the entries
    // left; it has to be stored by itself.
    EXPECT_GT(second, first);
    EXPECT_EQ(reopened.Pending().size(), 1u);
}

TEST_F(DesktopNotificationBackendTest, NothingIsScheduledOnAnUnknownChannelOrAtAnImpossibleTime) {
    auto b = Make();
    // Real ids are positive, and 0 reports that nothing was scheduled.
    EXPECT_EQ(b.Schedule("nope", "t", "m", {2024, 5, 2, 20, 0, 0}), 0);
    b.RegisterChannel(channel);
    EXPECT_EQ(b.Schedule(channel.id, "t", "m", {2024, 2, 30, 20, 0, 0}), 0);
    EXPECT_TRUE(b.Pending().empty());
}

TEST_F(DesktopNotificationBackendTest, UnparseableScheduleIsMovedAsideAndStartsEmpty) {
    dir.Write("notifications.json", "{not json");
    auto b = Make();
    ASSERT_EQ(b.loadErrors().size(), 1u);
    // The text fails as a whole, so the error names '(document)' instead of a single entry.
    EXPECT_NE(b.loadErrors()[0].find("notifications.json: field '(document)' does not parse"),
              std::string::npos)
        << b.loadErrors()[0];
    EXPECT_FALSE(std::filesystem::exists(dir / "notifications.json"));
    bool kept = false;
    // The moved file has a varying suffix, so only the start of the name is compared: rfind with
    // position 0 matches nowhere but at the front.
    for (auto& e : std::filesystem::directory_iterator(dir.path))
        kept |= e.path().filename().string().rfind("notifications.json.corrupt-", 0) == 0;
    EXPECT_TRUE(kept);
    // After the bad file has been set aside, the backend must still accept new work.
    b.RegisterChannel(channel);
    EXPECT_GT(b.Schedule(channel.id, "t", "m", {2024, 5, 2, 20, 0, 0}), 0);
}

TEST_F(DesktopNotificationBackendTest, ABadEntryIsDroppedAndNamedWhileGoodOnesLoad) {
    // nextId is well ahead of the ids 3 and 4, which makes it visible below where the next id
    // comes from. The second entry's fireAt is not a date.
    dir.Write("notifications.json", R"({"nextId": 9,
        "channels": [{"id": "c", "name": "C", "description": "d", "importance": 3}],
        "scheduled": [{"id": 3, "channel": "c", "title": "t", "text": "m", "fireAt": "2024-05-02 20:00:00"},
                      {"id": 4, "channel": "c", "title": "t", "text": "m", "fireAt": "tomorrow"}]})");
    auto b = Make();
    ASSERT_EQ(b.loadErrors().size(), 1u);
    // The index counts from zero, so scheduled[1] is the entry with id 4.
    EXPECT_NE(b.loadErrors()[0].find("'scheduled[1]'"), std::string::npos) << b.loadErrors()[0];
    EXPECT_TRUE(b.Find(3).has_value());
    EXPECT_FALSE(b.Find(4).has_value());
    // The stored nextId is used as it stands; counting on from the highest id in the file would
    // give 4 or 5.
    EXPECT_EQ(b.Schedule("c", "t", "m", {2024, 5, 3, 20, 0, 0}), 9);
}

TEST(LocalDateTimeTest, ParsesOnlyItsOwnForm) {
    // 29 February passes in 2024 and fails in 2023, which is no leap year. Month 13, hour 24, a T
    // between date and time, numbers without leading zeros and empty text are refused too.
    const std::pair<const char*, bool> cases[] = {
        {"2024-05-01 20:30:00", true},  {"2024-02-29 00:00:00", true},
        {"2023-02-29 00:00:00", false}, {"2024-13-01 00:00:00", false},
        {"2024-05-01 24:00:00", false}, {"2024-05-01T20:30:00", false},
        {"2024-5-1 20:30:00", false},   {"", false},
    };
    for (auto& [text, ok] : cases) EXPECT_EQ(LocalDateTime::Parse(text).has_value(), ok) << text;
    // The single digits matter: ToString has to pad 7:5:9 to 07:05:09, or Parse would not take it
    // back.
    LocalDateTime t{2024, 5, 1, 7, 5, 9};
    EXPECT_EQ(LocalDateTime::Parse(t.ToString()), t);
}

}  // namespace
}  // namespace zb
