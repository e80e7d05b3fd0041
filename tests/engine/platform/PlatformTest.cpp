/*
 * Checks how Platform turns events into pause and quit state, where it keeps its data, how pointer
 * positions become pixels with a bottom-left origin, and when a video driver counts as no display.
 * The pause cases replay a list of events into a fresh Platform and compare both the final state
 * and what a listener heard. The directory tests share a fixture that gives each test its own
 * folder under the system temp directory. The mapping and driver checks need no Platform object.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/platform/PointerMapping.h"
#include "engine/platform/Window.h"
#include "tests/support/TestLabel.h"

namespace zb {
namespace {

using T = PlatformEvent::Type;

PlatformEvent Ev(T type) {
    PlatformEvent e;
    e.type = type;
    return e;
}

struct PauseCase {
    const char* name;
    bool pauseOnFocusLoss;
    std::vector<T> events;
    // State after the last event. The notifications hold only changes of that state, so they can
    // be fewer than the events.
    bool paused;
    std::vector<bool> notifications;  // what the listener heard, in order
};
// Names the case in test names.
void PrintTo(const PauseCase& c, std::ostream* os) {
    *os << test::TestLabel(c.name);
}

class PlatformPauseTest : public ::testing::TestWithParam<PauseCase> {};

TEST_P(PlatformPauseTest, FocusAndBackgroundDrivePause) {
    const auto& p = GetParam();
    PlatformSettings s;
    s.pauseOnFocusLoss = p.pauseOnFocusLoss;
    Platform platform(s);
    std::vector<bool> heard;
    // Registered before the first event, so the list also holds the first change.
    platform.AddPauseListener([&](bool paused) { heard.push_back(paused); });
    for (T t : p.events) platform.Handle(Ev(t));
    EXPECT_EQ(platform.paused(), p.paused);
    EXPECT_EQ(heard, p.notifications);
    EXPECT_FALSE(platform.quitRequested());
}

// RepeatsNotifyOnce sends three events that each give a reason to pause and expects a single true:
// listeners hear the combined state change, not the events.
INSTANTIATE_TEST_SUITE_P(
    Events, PlatformPauseTest,
    ::testing::Values(
        PauseCase{"FocusLostPauses", true, {T::FocusLost}, true, {true}},
        PauseCase{"FocusBackResumes", true, {T::FocusLost, T::FocusGained}, false, {true, false}},
        PauseCase{"FocusIgnoredWhenSetSo", false, {T::FocusLost}, false, {}},
        PauseCase{"BackgroundAlwaysPauses", false, {T::EnterBackground}, true, {true}},
        PauseCase{"ForegroundResumes", true, {T::EnterBackground, T::EnterForeground}, false, {true, false}},
        // Back in front but still unfocused: stays paused until focus returns.
        PauseCase{"BothReasonsMustClear",
                  true,
                  {T::EnterBackground, T::FocusLost, T::EnterForeground},
                  true,
                  {true}},
        PauseCase{"RepeatsNotifyOnce", true, {T::FocusLost, T::FocusLost, T::EnterBackground}, true, {true}},
        PauseCase{"PointerEventsDoNotPause", true, {T::PointerDown, T::KeyDown, T::Resized}, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Platform b is checked before its own request to show that the quit in a did not reach it.
TEST(Platform, QuitEventAndRequestBothEndTheRun) {
    Platform a, b;
    a.Handle(Ev(T::Quit));
    EXPECT_TRUE(a.quitRequested());
    EXPECT_FALSE(b.quitRequested());
    b.RequestQuit();
    EXPECT_TRUE(b.quitRequested());
}

class DataDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name keeps tests of this fixture apart when they run at the same time in
        // separate processes.
        root = std::filesystem::temp_directory_path() /
               ("zb_platform_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An aborted run may have left the folder behind; remove_all accepts a path that does not
        // exist.
        std::filesystem::remove_all(root);
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    std::filesystem::path root;
};

TEST_F(DataDirTest, OverrideIsCreatedAndUsed) {
    PlatformSettings s;
    // The empty last part makes the path end in a separator. Nothing of the path exists yet, not
    // even root, so the whole chain of folders has to be created.
    s.dataDirectory = (root / "deep" / "er" / "").string();
    Platform p(s);
    const std::string& dir = p.dataDirectory();
    EXPECT_EQ(dir, (root / "deep" / "er").string()) << "no trailing slash";
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    // A second call must return the same string object, so a reference kept from the first call
    // still refers to the current value.
    EXPECT_EQ(&p.dataDirectory(), &dir);
}

TEST_F(DataDirTest, UnusableOverrideGivesEmpty) {
    // The stream below cannot create folders, so root has to exist first.
    std::filesystem::create_directories(root);
    { std::ofstream(root / "file") << "x"; }
    PlatformSettings s;
    s.dataDirectory = (root / "file" / "sub").string();  // a file where a folder must be
    Platform p(s);
    EXPECT_EQ(p.dataDirectory(), "");
}

TEST_F(DataDirTest, DefaultIsSdlsPrefPath) {
    std::filesystem::create_directories(root);
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // setenv may invalidate the pointer from getenv, so the text is copied first. Afterwards
    // oldXdg only tells whether the variable was set at all.
    std::string savedXdg = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", root.c_str(), 1);
    PlatformSettings s;
    s.organization = "ZbTestOrg";
    s.application = "ZbTestApp";
    Platform p(s);
    // Asked for while the variable still points at root. The environment is put back before the
    // checks, so later tests see the old value whatever they find.
    std::string dir = p.dataDirectory();
    if (oldXdg)
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(dir.rfind(root.string(), 0), 0u) << dir;
    EXPECT_NE(dir.find("ZbTestApp"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(dir));
}

struct MappingCase {
    Vec2 point, window, drawable, expected;
};
// Names the case in test names.
void PrintTo(const MappingCase& c, std::ostream* os) {
    *os << test::Label(c.point.x, "_", c.point.y, "_in_", c.window.x, "x", c.window.y, "_drawn_",
                       c.drawable.x, "x", c.drawable.y);
}

class PointerMappingTest : public ::testing::TestWithParam<MappingCase> {};

TEST_P(PointerMappingTest, WindowPointsBecomeBottomLeftPixels) {
    const auto& p = GetParam();
    Vec2 got = PointerMapping::FromWindowPoint(p.point, p.window, p.drawable);
    EXPECT_FLOAT_EQ(got.x, p.expected.x);
    EXPECT_FLOAT_EQ(got.y, p.expected.y);
}

// The 2x case scales by 1080 / 540 = 2, so x is 200 and y is 1920 - 400 = 1520. The last one
// scales by 1.5, giving 405 and 1440 - 720 = 720.
INSTANTIATE_TEST_SUITE_P(
    Mouse, PointerMappingTest,
    ::testing::Values(MappingCase{{0, 0}, {540, 960}, {540, 960}, {0, 960}},           // top-left
                      MappingCase{{540, 960}, {540, 960}, {540, 960}, {540, 0}},       // bottom-right
                      MappingCase{{100, 200}, {540, 960}, {1080, 1920}, {200, 1520}},  // 2x DPI
                      MappingCase{{270, 480}, {540, 960}, {810, 1440}, {405, 720}}));

// The touch is a fraction of the screen measured from the top: 0.25 * 1080 = 270 and (1 - 0.1) *
// 1920 = 1728.
TEST(PointerMapping, NormalisedTouchesFlipToBottomLeft) {
    Vec2 p = PointerMapping::FromNormalizedTouch({0.25f, 0.1f}, {1080, 1920});
    EXPECT_FLOAT_EQ(p.x, 270);
    EXPECT_FLOAT_EQ(p.y, 1728);
}

// A driver that shows nothing counts as "no display" unless SDL_VIDEODRIVER asked for it.
TEST(Window, OnlyAnOffscreenOrDummyDriverNobodyAskedForMeansNoDisplay) {
    struct Case {
        const char* driver;
        const char* requested;
        bool noDisplay;
    };
    // The request is a comma-separated list matched by whole names without regard to case:
    // "x11,dummy" asks for dummy, "offscreenx" does not ask for offscreen, and an empty value
    // counts as unset.
    for (const Case& c : {Case{"offscreen", nullptr, true}, Case{"dummy", nullptr, true},
                          Case{"offscreen", "x11", true}, Case{"offscreen", "", true},
                          Case{"offscreen", "offscreen", false}, Case{"offscreen", "OFFSCREEN", false},
                          Case{"dummy", "x11,dummy", false}, Case{"offscreen", "offscreenx", true},
                          Case{"x11", nullptr, false}, Case{"wayland", "offscreen", false}})
        EXPECT_EQ(Window::FellBackToNoDisplay(c.driver, c.requested), c.noDisplay)
            << c.driver << " / " << (c.requested ? c.requested : "(unset)");
}

}  // namespace
}  // namespace zb
