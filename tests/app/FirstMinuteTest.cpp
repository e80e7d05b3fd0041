/*
 * Plays the first level with a scripted finger for several seeds and expects it to end in time.
 * CarefulPlayer produces the touch events, the test writes them to a file for the app to replay,
 * and then steps the frames itself while counting level endings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "engine/time/FrameLoop.h"
#include "src/core/EventManager.h"
#include "tests/engine/prefs/TestDir.h"

namespace zb {
namespace {

// A careful first-time player: press, drag 90 px one way for 2 s, let go, turn 45 degrees, again.
nlohmann::json CarefulPlayer(float seconds) {
    nlohmann::json events = nlohmann::json::array();
    const float cx = 270, cy = 300;
    float angle = 0;
    // Strokes start at 1 s, 3.5 s, 6 s and so on; eight of them make a full circle.
    for (float t = 1.0f; t < seconds; t += 2.5f, angle += 45) {
        const float dx = 90 * std::cos(angle * 0.0174533f), dy = 90 * std::sin(angle * 0.0174533f);
        events.push_back({{"t", t}, {"type", "down"}, {"x", cx}, {"y", cy}});
        for (int i = 1; i <= 20; ++i) {
            // The finger covers the 90 px in five moves of 18 px, within half a second, and then
            // holds there until 2 s.
            const float f = std::min(1.0f, i / 5.0f);
            events.push_back({{"t", t + i * 0.1f}, {"type", "move"}, {"x", cx + dx * f}, {"y", cy + dy * f}});
        }
        // Released just after the last move, which leaves 0.45 s before the next press.
        events.push_back({{"t", t + 2.05f}, {"type", "up"}, {"x", cx + dx}, {"y", cy + dy}});
    }
    return events;
}

struct FirstMinuteTest : ::testing::TestWithParam<uint64_t> {};

// Nobody is left wandering the first level: whoever only drags carefully wins or loses it soon.
TEST_P(FirstMinuteTest, ACarefulPlayerWinsOrLosesLevelOneWithinAMinute) {
    test::TestDir dir;
    const auto script = dir.path / "careful.json";
    // The temporary stream closes at the end of this statement, so the script is complete before
    // the app starts. Its 70 s outlast the 61 s that are played.
    std::ofstream(script) << CarefulPlayer(70).dump();
    AppOptions o;
    o.headless = true;
    o.seed = GetParam();
    o.dataDir = (dir.path / "data").string();
    o.inputScript = script.string();
    GameApp app(o);
    ASSERT_TRUE(app.Boot());
    int ended = 0;
    for (EventName e : {EventName::LevelComplete, EventName::LevelFail})
        EventManager::Subscribe(e, EventAction::Keyed(nullptr, 0x19, [&ended] { ++ended; }));
    constexpr int kMinute = 60 * 60, kStart = 60;  // the first touch comes after a second
    int frame = 0;
    // Stops at the first ending or after 3660 frames, so a level still running leaves the count at
    // 0.
    for (; frame < kStart + kMinute && ended == 0; ++frame) app.loop().Step(1.0f / 60.0f);
    EXPECT_EQ(ended, 1) << "after " << frame / 60.0f << " s";
}

INSTANTIATE_TEST_SUITE_P(Seeds, FirstMinuteTest, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<uint64_t>& p) {
                             return "seed" + std::to_string(p.param);
                         });

}  // namespace
}  // namespace zb
