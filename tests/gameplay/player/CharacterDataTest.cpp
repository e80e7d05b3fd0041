/*
 * Checks the shipped character and animation data against each other and against what the game
 * expects of them. The valid-data tests load the humanoid and the clip directory from the same
 * assets folder and compare limb counts, masses, bone names and how far bones turn. The bad-data
 * tests start from that same valid humanoid, change one value in memory and require the parser to
 * refuse it with a message that names the file and the field. An edit to the JSON files can
 * therefore fail these tests with no change in code.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>

#include <fstream>

#include "engine/anim/AnimationClipSet.h"
#include "src/gameplay/player/CharacterDefinition.h"
#include "src/gameplay/player/testing/RagdollStage.h"
#include "tests/support/TestLabel.h"

namespace zb {
namespace {

std::string Assets() {
    return RagdollStage::DefaultAssetsDir();
}

TEST(CharacterDataTest, HumanoidHasElevenLimbsAndAWeaponInHand) {
    auto def = CharacterDefinition::LoadFile(Assets() + "/characters/Humanoid.json");
    ASSERT_TRUE(def.ok()) << def.error;
    EXPECT_EQ(def.value->limbs.size(), 11u);
    float mass = 0;
    for (const auto& l : def.value->limbs) mass += l.mass;
    // The bounds are loose on purpose of balance changes: the sum over the limbs may be tuned
    // freely as long as it stays strictly between 40 and 90.
    EXPECT_GT(mass, 40.0f);
    EXPECT_LT(mass, 90.0f);
    EXPECT_EQ(def.value->weapon.limb, "RightForeArm");
    EXPECT_TRUE(def.value->root().jointToWorld);
}

TEST(CharacterDataTest, EveryStateTheGameNamesHasAClipOnTheHumanoidsBones) {
    auto def = CharacterDefinition::LoadFile(Assets() + "/characters/Humanoid.json");
    ASSERT_TRUE(def.ok()) << def.error;
    auto clips = AnimationClipSet::LoadDirectory(Assets() + "/animations");
    ASSERT_TRUE(clips.ok()) << clips.error;
    for (const char* state : {"Idle2", "TPose", "Dance1", "Dance2", "Dance3", "HangingIdle", "Walking1",
                              "Walking2", "Fight1", "Fight2", "BigEnemyAttack", "Shooting(walking)",
                              "ThrowBomb", "FallingIdle", "Landing", "EnemyGoldJoking"}) {
        // The lookup uses the exact state string, including the parentheses in
        // "Shooting(walking)". The assert below must stay fatal, because the loop after it
        // dereferences the clip.
        const AnimationClip* clip = (*clips.value)->Find(state);
        ASSERT_NE(clip, nullptr) << state;
        for (const auto& track : clip->tracks())
            EXPECT_NE(def.value->FindLimb(track.bone), nullptr)
                << state << " animates unknown bone " << track.bone;
    }
}

// How far each bone travels over a clip: a dance moves its arms and legs, a T pose moves nothing.
float Travel(const AnimationClip& clip, const std::string& bone) {
    // A clip need not have a track for each bone; a bone without one counts as not moving, so a
    // misspelt bone name also gives 0.
    const auto* track = clip.FindTrack(bone);
    if (!track) return 0;
    Quat first = clip.Sample(*track, 0);
    float max = 0;
    // Compares 40 evenly spaced samples with the pose at time 0 and keeps the largest angle, not
    // the path length. A bone that swings out 20 degrees and returns gives about 20, not 40.
    // Sample 20 falls at half the clip length and sample 40 at its end.
    for (int i = 1; i <= 40; ++i)
        max = std::max(max, Quat::Angle(first, clip.Sample(*track, clip.length() * i / 40.0f)));
    return max;
}

TEST(CharacterDataTest, DancesMoveArmsAndLegsAndTheTPoseStandsStill) {
    auto clips = AnimationClipSet::LoadDirectory(Assets() + "/animations");
    ASSERT_TRUE(clips.ok()) << clips.error;
    for (const char* dance : {"Dance1", "Dance2", "Dance3"}) {
        const AnimationClip& c = *(*clips.value)->Find(dance);
        EXPECT_TRUE(c.loop()) << dance;
        // Upper and lower arm are added per side and the livelier side counts, so a dance may keep
        // one arm still. The legs below take the larger thigh and the larger shin separately,
        // which may come from different sides.
        float arms = std::max(Travel(c, "LeftArm") + Travel(c, "LeftForeArm"),
                              Travel(c, "RightArm") + Travel(c, "RightForeArm"));
        float legs = std::max(Travel(c, "LeftUpLeg"), Travel(c, "RightUpLeg")) +
                     std::max(Travel(c, "LeftLeg"), Travel(c, "RightLeg"));
        EXPECT_GT(arms, 30.0f) << dance;
        EXPECT_GT(legs, 30.0f) << dance;
        EXPECT_GT(Travel(c, "Spine"), 15.0f) << dance;
    }
    const AnimationClip& t = *(*clips.value)->Find("TPose");
    // The T pose is the rest pose, so each track must sample to the identity rotation, give or
    // take a tenth of a degree.
    for (const auto& track : t.tracks())
        EXPECT_LT(Quat::Angle(t.Sample(track, 0.3f), Quat::Identity()), 0.1f);
}

struct BadCharacter {
    const char* pointer;  // JSON pointer of the value to change
    const char* value;    // replacement, or "" to delete
    const char* field;    // expected in the message
};
// Names the case in test names.
void PrintTo(const BadCharacter& c, std::ostream* os) {
    *os << test::Label(c.pointer, "=", c.value);
}
class BadCharacterTest : public ::testing::TestWithParam<BadCharacter> {};

TEST_P(BadCharacterTest, ErrorNamesTheFileAndTheField) {
    std::ifstream in(Assets() + "/characters/Humanoid.json");
    nlohmann::json doc = nlohmann::json::parse(in);
    nlohmann::json::json_pointer ptr(GetParam().pointer);
    // An empty value means delete: the last part of the pointer is erased from its parent. For
    // "/limbs/2/mass" that removes "mass" from limb 2. Otherwise the value is parsed as JSON,
    // which is why replacement strings carry their own escaped quotes.
    if (std::string(GetParam().value).empty())
        doc[ptr.parent_pointer()].erase(ptr.back());
    else
        doc[ptr] = nlohmann::json::parse(GetParam().value);
    auto def = CharacterDefinition::Parse(doc, "data/characters/Broken.json");
    ASSERT_FALSE(def.ok());
    EXPECT_NE(def.error.find("data/characters/Broken.json"), std::string::npos) << def.error;
    // Matches a substring, so a case may give just the field path or the path with its reason.
    EXPECT_NE(def.error.find(GetParam().field), std::string::npos) << def.error;
}

// Pointers use slashes and the messages use dots and brackets, with the same zero-based index:
// "/limbs/2/mass" is reported as "limbs[2].mass". The last case renames limb 6 to a name another
// limb already has.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadCharacterTest,
    ::testing::Values(BadCharacter{"/limbs/2/mass", "", "limbs[2].mass: missing"},
                      BadCharacter{"/limbs/3/mass", "-1", "limbs[3].mass"},
                      BadCharacter{"/limbs/4/parent", "\"Tail\"", "limbs[4].parent: unknown limb \"Tail\""},
                      BadCharacter{"/limbs/1/collider/shape", "\"cone\"", "limbs[1].collider.shape"},
                      BadCharacter{"/limbs/5/joint/drive", "", "limbs[5].joint.drive: missing"},
                      BadCharacter{"/limbs/8/joint/angular/y", "[-85, 85]", "limbs[8].joint.angular.y"},
                      BadCharacter{"/weapon/limb", "\"Tentacle\"", "weapon.limb: unknown limb"},
                      BadCharacter{"/skinParts/1/bone", "\"Crown\"", "skinParts[1].bone"},
                      BadCharacter{"/limbs/6/name", "\"Spine\"", "limbs[6].name"}));

}  // namespace
}  // namespace zb
