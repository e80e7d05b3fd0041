/*
 * Boots a QuorrelInternalBehaviour in a scratch world and checks what its creation leaves behind:
 * booked preferences, scheduled notifications, log lines and start errors. Tests hand Boot a
 * settings path, usually one that SettingsFile has just written to the temp folder, and then read
 * the returned component. The singleton pointer is static and shared by all boots, so a test that
 * wants another working kit must reset it first. The last two tests skip the boot and call
 * QuorrelSettings::Load directly.
 */
#include <gtest/gtest.h>

#include "src/core/startup/QuorrelInternalBehaviour.h"
#include "tests/core/startup/StartupFixture.h"

namespace zb {
namespace {

struct QuorrelInternalBehaviourTest : test::StartupFixture {
    // A pointer left by an earlier test would make the next boot look like a second bootstrap
    // object. The destructor clears it before the base fixture takes the world down.
    QuorrelInternalBehaviourTest() { QuorrelInternalBehaviour::instance.reset(); }
    ~QuorrelInternalBehaviourTest() override { QuorrelInternalBehaviour::instance.reset(); }

    // Initialised after the base fixture, so the boot scene exists, and before any test body, so
    // the controller is in place when Boot runs.
    NotificationController& controller = [this]() -> NotificationController& {
        auto& c = boot.CreateGameObject("Notifications").AddComponent<NotificationController>();
        // Two texts are the reason the first test expects exactly two pending notifications.
        c.notificationSettings = Texts(2);
        return c;
    }();

    // pushTime is pasted into the JSON unescaped, so a quote or backslash in it would break the
    // file.
    std::filesystem::path SettingsFile(const std::string& pushTime) {
        dir.Write("QuorrelSettings.json",
                  R"({"pushNotificationTime": ")" + pushTime + R"(", "gameGenre": 0})");
        return dir / "QuorrelSettings.json";
    }

    // Returns the component even when its start-up failed or it destroyed itself, so tests can
    // read startError and IsDestroyed from it.
    QuorrelInternalBehaviour& Boot(std::filesystem::path settingsFile, Transform* parent = nullptr) {
        QuorrelInternalBehaviour* made = nullptr;
        boot.Instantiate(
            "Quorrel",
            [&](GameObject& root) {
                made = &root.AddComponent<QuorrelInternalBehaviour>();
                // Set inside the setup callback so that the path is known by the time the start-up
                // looks for the file.
                made->settingsFile = settingsFile;
            },
            parent);
        return *made;
    }
};

TEST_F(QuorrelInternalBehaviourTest, StartUpBooksTheFirstRunAndSchedulesTheDailyNotifications) {
    // 21:00 is already past the 20:30 slot, so the first notification has to fall on the next day,
    // 2 May.
    clock.SetNow({2024, 5, 1, 21, 0, 0});
    auto& kit = Boot(SettingsFile("20:30"));
    EXPECT_TRUE(kit.startError.empty());
    EXPECT_TRUE(kit.initialized);
    EXPECT_EQ(QuorrelInternalBehaviour::instance.get(), &kit);
    // The object is instantiated in the boot scene, so this shows that the start-up moved it.
    EXPECT_EQ(&kit.scene(), &world.persistentScene());
    EXPECT_TRUE(Settings::IsFirstRun);
    EXPECT_EQ(prefs.GetString("start_game_stamp"), "05/01/2024 21:00:00");
    auto pending = notifications->Pending();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].fireTime, (LocalDateTime{2024, 5, 2, 20, 30, 0}));
    EXPECT_TRUE(Logged(LogLevel::Info, "1.5.0"));
}

TEST_F(QuorrelInternalBehaviourTest, SkipInAnyCaseSwitchesNotificationsOff) {
    for (const char* skip : {"skip", "SKIP", "Skip", "sKiP"}) {
        SCOPED_TRACE(skip);
        // Without this reset the second pass would be treated as a duplicate and destroy itself.
        QuorrelInternalBehaviour::instance.reset();
        auto& kit = Boot(SettingsFile(skip));
        EXPECT_TRUE(kit.initialized);
        EXPECT_TRUE(notifications->Pending().empty());
        EXPECT_FALSE(notifications->HasChannel(controller.ChannelId()));
    }
}

TEST_F(QuorrelInternalBehaviourTest, AMalformedPushTimeStopsTheRestOfTheStartUp) {
    // A dot instead of a colon is enough to make the time invalid.
    auto& kit = Boot(SettingsFile("8.30"));
    EXPECT_FALSE(kit.initialized);
    EXPECT_TRUE(Logged(LogLevel::Error, "Notification time format is not valid"));
    // The successful boot does log this text, so its absence shows that the start-up ended early.
    EXPECT_FALSE(Logged(LogLevel::Info, "1.5.0"));
    EXPECT_TRUE(Settings::isLoad) << "the first-run bookkeeping came before";
    EXPECT_TRUE(notifications->Pending().empty());
}

TEST_F(QuorrelInternalBehaviourTest, WithoutANotificationControllerTheStartUpStillEnds) {
    boot.Destroy(controller.gameObject());
    // Destroy alone only marks the object; the flush removes it before the boot looks for a
    // controller. The controller reference must not be used after this.
    world.FlushDestroyed();
    auto& kit = Boot(SettingsFile("20:30"));
    EXPECT_TRUE(kit.initialized);
    EXPECT_TRUE(notifications->Pending().empty());
}

TEST_F(QuorrelInternalBehaviourTest, CreationChecksStopTheKit) {
    auto& missing = Boot(dir / "nowhere.json");
    EXPECT_EQ(missing.startError, "Cannot find Quorrel settings file.");
    EXPECT_FALSE(missing.initialized);
    // A failed boot leaves no instance behind, which is why the nested boot below needs no reset
    // and reports its own error instead of counting as a duplicate.
    EXPECT_FALSE(QuorrelInternalBehaviour::instance);

    GameObject& parent = boot.CreateGameObject("Parent");
    auto& nested = Boot(SettingsFile("20:30"), &parent.transform());
    EXPECT_EQ(nested.startError, QuorrelInternalBehaviour::kNotAtRootError);
    EXPECT_FALSE(nested.initialized);
    // Neither failed boot got as far as the first-run bookkeeping.
    EXPECT_FALSE(Settings::isLoad);
    EXPECT_TRUE(Logged(LogLevel::Error, "root level"));
}

TEST_F(QuorrelInternalBehaviourTest, ASecondBootstrapObjectDestroysItself) {
    auto& first = Boot(SettingsFile("20:30"));
    auto& second = Boot(SettingsFile("20:30"));
    EXPECT_TRUE(second.IsDestroyed());
    EXPECT_EQ(QuorrelInternalBehaviour::instance.get(), &first);
}

TEST_F(QuorrelInternalBehaviourTest, ShippedSettingsLoadCleanly) {
    std::vector<std::string> errors;
    auto s = QuorrelSettings::Load(std::string(ZB_SOURCE_DATA) + "/channel/QuorrelSettings.json", errors);
    ASSERT_TRUE(s.has_value());
    // errors.front() is evaluated only when the expectation fails, and then the list has an entry.
    EXPECT_TRUE(errors.empty()) << errors.front();
    auto& c = controller;
    std::string error;
    std::string lower = s->pushNotificationTime;
    // The cast to unsigned char matters because tolower is undefined for negative char values.
    for (auto& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // The time is parsed only when the setting is not "skip", as "skip" is no valid time.
    EXPECT_TRUE(lower == "skip" || c.SetNotificationTime(s->pushNotificationTime, error)) << error;
}

TEST_F(QuorrelInternalBehaviourTest, BadSettingsFieldsAreNamedAndDefaulted) {
    // A number where text belongs and a genre out of range: loading still succeeds, each bad field
    // falls back to its default and adds one error, in this order.
    dir.Write("QuorrelSettings.json", R"({"pushNotificationTime": 2030, "gameGenre": 5})");
    std::vector<std::string> errors;
    auto s = QuorrelSettings::Load(dir / "QuorrelSettings.json", errors);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->pushNotificationTime, "20:00");
    EXPECT_EQ(s->gameGenre, GameGenre::Hypercasual);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("QuorrelSettings.json: field 'pushNotificationTime'"), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("'gameGenre'"), std::string::npos) << errors[1];
}

}  // namespace
}  // namespace zb
