/*
 * Checks how AnimationClip samples rotation keys over time and how it parses clips from JSON. The
 * sampling tests build a small swing in code, turn play time into clip time with LocalTime and
 * pass that to Sample. The parsing tests feed JSON to Parse and expect either a usable clip or an
 * error that names the file and the field.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>

#include "engine/anim/AnimationClip.h"
#include "tests/support/TestLabel.h"

namespace zb {
namespace {

// The last key sits at 0.5 in a clip of length 1, so the second half shows what happens after the
// keys: a held pose, or the way back to the first key when looping.
AnimationClip Swing(bool loop, bool smooth = false) {
    return AnimationClip("Swing", 1.0f, loop,
                         {{"Arm", {{0.0f, Quat::Euler(0, 0, 0)}, {0.5f, Quat::Euler(0, 0, 90)}}}}, smooth);
}

// Gives the whole angle to identity, without a sign. It equals the Z angle here because the swing
// turns about Z alone.
float AngleZ(const Quat& q) {
    return Quat::Angle(q, Quat::Identity());
}

TEST(AnimationClipTest, InterpolatesBetweenKeys) {
    AnimationClip clip = Swing(false);
    const auto& track = clip.tracks()[0];
    EXPECT_NEAR(AngleZ(clip.Sample(track, 0.0f)), 0.0f, 0.01f);
    // 0.25 is halfway between the keys at 0 and 0.5, so half of 90°.
    EXPECT_NEAR(AngleZ(clip.Sample(track, 0.25f)), 45.0f, 0.05f);
    EXPECT_NEAR(AngleZ(clip.Sample(track, 0.5f)), 90.0f, 0.05f);
}

TEST(AnimationClipTest, HoldKeepsTheLastPoseAndLoopWrapsBackToTheFirst) {
    AnimationClip hold = Swing(false), loop = Swing(true);
    // Without looping, 3.7 is limited to the clip length of 1.
    EXPECT_NEAR(hold.LocalTime(3.7f), 1.0f, 1e-6f);
    EXPECT_NEAR(AngleZ(hold.Sample(hold.tracks()[0], hold.LocalTime(3.7f))), 90.0f, 0.05f);
    // The loop runs from the last key (0.5, 90°) back to the first (1.0 ≡ 0, 0°).
    EXPECT_NEAR(loop.LocalTime(3.75f), 0.75f, 1e-5f);
    // 0.75 lies halfway between 0.5 and the wrap at 1.0, so the arm is halfway back from 90° to
    // 0°.
    EXPECT_NEAR(AngleZ(loop.Sample(loop.tracks()[0], 0.75f)), 45.0f, 0.05f);
    // 2.0 is two whole rounds, so the clip is back at its first key.
    EXPECT_NEAR(AngleZ(loop.Sample(loop.tracks()[0], loop.LocalTime(2.0f))), 0.0f, 0.05f);
}

TEST(AnimationClipTest, SmoothKeysEaseInAndOut) {
    AnimationClip smooth = Swing(false, true);
    // Linear motion would be at 0.1 / 0.5 = 0.2 of the way, or 18°. Easing in must stay below 70%
    // of that, 12.6°.
    EXPECT_LT(AngleZ(smooth.Sample(smooth.tracks()[0], 0.1f)), 0.2f * 90.0f * 0.7f);
    // Easing is symmetric, so the midpoint is the same as for linear keys.
    EXPECT_NEAR(AngleZ(smooth.Sample(smooth.tracks()[0], 0.25f)), 45.0f, 0.05f);
}

TEST(AnimationClipTest, ParsesEulerKeys) {
    // Each key is time followed by the X, Y and Z angles in degrees, so RightArm's second key is
    // (0, -30, 60) at time 1.
    auto doc = nlohmann::json::parse(R"({"name": "Wave", "length": 2, "loop": true,
        "tracks": {"RightArm": [[0, 0, 0, 80], [1, 0, -30, 60]], "Head": [[0, 10, 0, 0]]}})");
    auto clip = AnimationClip::Parse(doc, "Wave.json");
    ASSERT_TRUE(clip.ok()) << clip.error;
    EXPECT_EQ(clip.value->name(), "Wave");
    EXPECT_TRUE(clip.value->loop());
    const auto* arm = clip.value->FindTrack("RightArm");
    ASSERT_NE(arm, nullptr);
    EXPECT_LT(Quat::Angle(arm->keys[1].rotation, Quat::Euler(0, -30, 60)), 0.1f);
    EXPECT_EQ(clip.value->FindTrack("Leg"), nullptr);
}

// One broken clip and the text its error must contain. The JSON itself has to be well formed,
// since only the clip's content is under test.
struct BadClip {
    const char* json;
    const char* field;
};
// Names the case in test names.
void PrintTo(const BadClip& c, std::ostream* os) {
    *os << test::Label(c.field, "_in_", c.json);
}
class BadClipTest : public ::testing::TestWithParam<BadClip> {};

TEST_P(BadClipTest, ErrorNamesTheFileAndTheField) {
    // The path only labels the error; the JSON comes from the parameter.
    auto clip = AnimationClip::Parse(nlohmann::json::parse(GetParam().json), "data/animations/Bad.json");
    ASSERT_FALSE(clip.ok());
    EXPECT_NE(clip.error.find("data/animations/Bad.json"), std::string::npos) << clip.error;
    EXPECT_NE(clip.error.find(GetParam().field), std::string::npos) << clip.error;
}

// Covers a missing name, length and loop, a negative length, no tracks, a key with three numbers,
// key times that go backwards (0.5, then 0.2) and a key at 2 in a clip of length 1. For bad keys
// the index points at the offending one, so the backwards pair is reported as Arm[1].
INSTANTIATE_TEST_SUITE_P(
    Fields, BadClipTest,
    ::testing::Values(
        BadClip{R"({"length": 1, "loop": true, "tracks": {"A": [[0,0,0,0]]}})", "name"},
        BadClip{R"({"name": "X", "loop": true, "tracks": {"A": [[0,0,0,0]]}})", "length"},
        BadClip{R"({"name": "X", "length": -1, "loop": true, "tracks": {"A": [[0,0,0,0]]}})", "length"},
        BadClip{R"({"name": "X", "length": 1, "tracks": {"A": [[0,0,0,0]]}})", "loop"},
        BadClip{R"({"name": "X", "length": 1, "loop": true, "tracks": {}})", "tracks"},
        BadClip{R"({"name": "X", "length": 1, "loop": true, "tracks": {"Arm": [[0,0,0]]}})", "tracks.Arm[0]"},
        BadClip{R"({"name": "X", "length": 1, "loop": true, "tracks": {"Arm": [[0.5,0,0,0],[0.2,0,0,0]]}})",
                "tracks.Arm[1]"},
        BadClip{R"({"name": "X", "length": 1, "loop": true, "tracks": {"Arm": [[2,0,0,0]]}})",
                "tracks.Arm[0]"}));

TEST(AnimationClipTest, MissingFileIsAnError) {
    auto clip = AnimationClip::LoadFile("/nonexistent/Clip.json");
    EXPECT_FALSE(clip.ok());
    EXPECT_NE(clip.error.find("/nonexistent/Clip.json"), std::string::npos);
}

}  // namespace
}  // namespace zb
