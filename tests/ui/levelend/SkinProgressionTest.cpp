/*
 * Checks how won levels fill the bar toward a skin, how a full bar offers that skin, and how the
 * list of skins is read from JSON. The bar's percentage, the current item and the mark that all
 * skins are passed live in the prefs, while whether a skin is locked or worn lives in the save. A
 * win adds 20 percent; once the bar counts as full, the prefs move on to the next item before the
 * player has answered the offer. Tests therefore seed the prefs, win a level and compare both
 * stores. The last test calls the parser directly and needs no booted game.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "src/save/SkinState.h"
#include "src/ui/screens/levelend/SkinProgressSequence.h"
#include "tests/ui/levelend/LevelEndFixture.h"

namespace zb {
namespace {

struct SkinSteps : test::LevelEnd {
    const SkinData& Skin(int index) { return Progression()._skinProgressItems[size_t(index)]->SkinData(); }
    SkinState StateOf(int index) {
        // The save is asked by ID and type together, since the same ID can occur under several
        // types.
        const SkinData& s = Skin(index);
        return save().GetSkinDataSaveByID(s.ID, s.SkinType)->SkinState;
    }
    // The get button becomes pressable only after the fill has run, so this has to wait rather
    // than look once.
    bool Offered() {
        return RunUntil([this] { return Pressable(Progression()._getSkinButton); }, 4);
    }
    std::string Percent() { return TextOf(Progression()._percents); }
    /// Plays a level to its complete screen with `stored` progress toward the current skin.
    void WinWith(int stored) {
        // Stored before the level starts, so that the win adds its 20 to this value. A failed
        // ASSERT in this helper ends only the helper, not the test that called it.
        prefs.SetInt(SkinProgression::PercentKey, stored);
        StartLevel();
        ASSERT_TRUE(Win());
    }
    /// From the reward panel on to the next level.
    void LeaveToNextLevel() {
        // Read before the press, so the wait is for one more load whichever level the test has
        // reached.
        const int loads = Count(EventName::LevelLoaded);
        ASSERT_TRUE(Press(Rewards()._nextLevelButton));
        ASSERT_TRUE(Loaded(loads + 1));
    }
};

TEST_F(SkinSteps, TheShippedSequenceHasEightOrMoreCatalogueSkinsAndLoadsWithoutErrors) {
    BootAt();
    EXPECT_GE(Progression()._skinProgressItems.size(), 8u);
    EXPECT_FALSE(log.Contains("skinprogress.json", LogLevel::Error));
    EXPECT_EQ(Skin(0).Title, "Cap");  // completed from the catalogue
}

TEST_F(SkinSteps, EachLevelFillsTwentyPercentAndTheFifthOffersTheSkinWhichAVideoUnlocksAndEquips) {
    BootAt();
    for (int level = 1; level <= 4; ++level) {
        StartLevel();
        ASSERT_TRUE(Win());
        ASSERT_TRUE(AtMultiplyOffer()) << level;
        // Runs through 20, 40, 60 and 80, all short of an offer.
        EXPECT_EQ(prefs.GetInt(SkinProgression::PercentKey), 20 * level);
        EXPECT_EQ(Percent(), std::to_string(20 * level) + "%");
        EXPECT_FALSE(Pressable(Progression()._getSkinButton));
        LeaveToNextLevel();
    }
    StartLevel();
    ASSERT_TRUE(Win());
    ASSERT_TRUE(Offered());
    // The label still shows the full bar, while the prefs below already stand at 0 percent of item
    // 1.
    EXPECT_EQ(Percent(), "100%");
    EXPECT_EQ(prefs.GetInt(SkinProgression::PercentKey), 0);  // the bar moves on to the next skin
    EXPECT_EQ(prefs.GetInt(SkinProgression::ItemKey), 1);
    // The panel is hidden by a scale of 0, not by deactivating it, so the scale is what to check.
    EXPECT_EQ(Rewards()._rewardPlaneUIScale->transform().localScale.x, 0);  // no reward panel yet
    EXPECT_FALSE(Pressable(Progression()._skipSkinButton));                 // the offer is seen first

    ASSERT_TRUE(Press(Progression()._getSkinButton));
    EXPECT_EQ(StateOf(0), SkinState::Lock);  // only once the video has been watched
    channel.CompleteLastVideo();
    EXPECT_EQ(StateOf(0), SkinState::Use);
    ASSERT_TRUE(AtMultiplyOffer());
}

TEST_F(SkinSteps, ABarWithinOneOfFullOrAlreadyFullIsOfferedAndDecliningLeavesTheSkinLocked) {
    BootAt();
    struct Case {
        int stored;
        const char* shown;
    };
    int item = 0;
    // 79 + 20 = 99 already counts as full and is shown as it is. 99 and 120 would come to 119 and
    // 140 and are capped at 100.
    for (Case c : {Case{79, "99%"}, {99, "100%"}, {100, "100%"}, {120, "100%"}}) {
        WinWith(c.stored);
        ASSERT_TRUE(Offered()) << c.stored;
        EXPECT_EQ(Percent(), c.shown) << c.stored;
        ASSERT_TRUE(Press(Progression()._skipSkinButton));
        ASSERT_TRUE(AtMultiplyOffer());
        EXPECT_EQ(StateOf(item), SkinState::Lock);
        // The item moves on although the skin was declined. The increment stands after
        // StateOf(item), which still has to look at the skin just offered.
        EXPECT_EQ(prefs.GetInt(SkinProgression::ItemKey), ++item);
        EXPECT_EQ(prefs.GetInt(SkinProgression::PercentKey), 0);
        LeaveToNextLevel();
    }
    // The next skin fills from nothing.
    WinWith(prefs.GetInt(SkinProgression::PercentKey));
    ASSERT_TRUE(AtMultiplyOffer());
    EXPECT_EQ(Percent(), "20%");
    // After four declined skins item is 4, so the fifth entry must be the visible one.
    EXPECT_TRUE(Progression()._skinProgressItems[size_t(item)]->gameObject().activeSelf());
}

TEST_F(SkinSteps, AnOwnedSkinIsSkippedAndItsProgressDiscarded) {
    BootAt();
    save().UseSkin(Skin(0).ID, Skin(0).SkinType);  // bought in a shop meanwhile
    // The 60 belongs to a skin the player now owns. It is dropped, item 1 starts at 0, and this
    // win brings it to 20% instead of 80%.
    WinWith(60);
    ASSERT_TRUE(AtMultiplyOffer());
    EXPECT_EQ(prefs.GetInt(SkinProgression::ItemKey), 1);
    EXPECT_EQ(Percent(), "20%");
}

TEST_F(SkinSteps, PassingTheLastSkinEndsTheStepAndLaterLevelsGoStraightToTheRewardPanel) {
    BootAt();
    const int last = static_cast<int>(Progression()._skinProgressItems.size()) - 1;
    // Jumps to the last entry; the 80 stored next makes a single win enough to fill it.
    prefs.SetInt(SkinProgression::ItemKey, last);
    WinWith(80);
    ASSERT_TRUE(Offered());
    ASSERT_TRUE(Press(Progression()._skipSkinButton));
    // Once past the end the index returns to 0, so only this mark tells a finished list from one
    // just begun.
    EXPECT_EQ(prefs.GetInt(SkinProgression::AllPassedKey), 1);
    EXPECT_EQ(prefs.GetInt(SkinProgression::ItemKey), 0);
    LeaveToNextLevel();

    StartLevel();
    ASSERT_TRUE(Win());
    // Header, then the reward panel at once: no fill in between.
    ASSERT_TRUE(RunUntil([this] { return Pressable(Rewards()._multiplyRewardButton); }, 0.7f));
    // The win added nothing: the percentage stays at 0 and the skin part keeps its scale of 0.
    EXPECT_EQ(prefs.GetInt(SkinProgression::PercentKey), 0);
    EXPECT_EQ(Progression()._itemsUIScale->transform().localScale.x, 0);
}

TEST_F(SkinSteps, ASkinVideoWatchedAfterTheSkinWasLetGoStillGrantsItOnceAndOpensNothingTwice) {
    BootAt();
    WinWith(80);
    ASSERT_TRUE(Offered());
    ASSERT_TRUE(Press(Progression()._getSkinButton));
    // The video is requested first and the offer declined after, which leaves a completion pending
    // for a skin the bar has moved past.
    ASSERT_TRUE(Press(Progression()._skipSkinButton));
    ASSERT_TRUE(AtMultiplyOffer());
    // Counted once the panel is up: if the late completion opened it again, this number would
    // grow.
    const int shows = static_cast<int>(channel.CountCalls("FillRect load_msg"));
    channel.CompleteLastVideo();
    EXPECT_EQ(StateOf(0), SkinState::Use);
    EXPECT_EQ(static_cast<int>(channel.CountCalls("FillRect load_msg")),
              shows);  // the panel was not reopened
}

TEST_F(SkinSteps, ASequenceEntryTheCatalogueLacksIsReportedWithFileAndFieldAndLeftOut) {
    // Written before the boot, which is when the list is read.
    WriteAsset(
        "ui/skinprogress.json",
        R"({"skins": [{"SkinType": "Hat", "ID": 0}, {"SkinType": "Hat", "ID": 99}, {"SkinType": "Weapon", "ID": 3}]})");
    BootAt();
    EXPECT_TRUE(log.Contains("skinprogress.json: skins[1].ID: no Hat skin with id 99", LogLevel::Error));
    // The entry left out leaves no gap: the third entry of the file becomes index 1.
    ASSERT_EQ(Progression()._skinProgressItems.size(), 2u);
    EXPECT_EQ(Skin(1).Title, "Hammer");
}

TEST(SkinProgressSequence, BadEntriesAreReportedWithFileAndFieldAndLeftOut) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Covers faults of one entry, such as a missing or unknown type or an ID that is negative or
    // fractional, and faults of the whole document. Each yields exactly one error and no skin.
    for (Case c :
         {Case{R"({"skins": [{"ID": 1}]})", "f.json: skins[0].SkinType: missing"},
          {R"({"skins": [{"SkinType": "Shoe", "ID": 1}]})", "f.json: skins[0].SkinType: expected one of"},
          {R"({"skins": [{"SkinType": 2, "ID": 1}]})", "f.json: skins[0].SkinType: expected one of"},
          {R"({"skins": [{"SkinType": "Hat"}]})", "f.json: skins[0].ID: missing"},
          {R"({"skins": [{"SkinType": "Hat", "ID": -3}]})", "f.json: skins[0].ID: expected a whole number"},
          {R"({"skins": [{"SkinType": "Hat", "ID": 1.5}]})", "f.json: skins[0].ID: expected a whole number"},
          {R"({"skins": [7]})", "f.json: skins[0]: expected an object"},
          {R"({"skins": {}})", "f.json: skins: expected a list"},
          {R"({"items": []})", "f.json: skins: missing"},
          {R"({"skins": [)", "f.json: does not parse"}}) {
        std::vector<std::string> errors;
        SkinProgressSequence s = SkinProgressSequence::Parse(c.json, "f.json", errors);
        EXPECT_TRUE(s.skins.empty()) << c.json;
        ASSERT_EQ(errors.size(), 1u) << c.json;
        // Compared as a prefix, so the message may go on, for instance with the list of allowed
        // types.
        EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
    }
    std::vector<std::string> errors;
    // The middle entry has no ID. It costs one error, and its neighbours survive it.
    SkinProgressSequence s = SkinProgressSequence::Parse(
        R"({"skins": [{"SkinType": "Material", "ID": 4}, {"SkinType": "Hat"}, {"SkinType": "BodyForm", "ID": 1}]})",
        "f.json", errors);
    ASSERT_EQ(s.skins.size(), 2u);  // the good entries stay, in order
    EXPECT_EQ(s.skins[0].type, SkinType::Material);
    EXPECT_EQ(s.skins[1].id, 1);
    EXPECT_EQ(errors.size(), 1u);
    errors.clear();
    // A file that cannot be read ends as an empty list with one error naming the path, so a caller
    // has only one kind of failure to handle.
    EXPECT_TRUE(SkinProgressSequence::Load("/nonexistent/skinprogress.json", errors).skins.empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("/nonexistent/skinprogress.json"), std::string::npos);
}

}  // namespace
}  // namespace zb
