/*
 * Tests the strip of six level units by building one over a chosen table of level kinds and
 * comparing the sprites and colours its units show. Strip writes the saved level and the table
 * before the strip wakes; a test then moves the saved level and raises LevelLoaded, which is when
 * the marks change. Saved levels count from zero, so level 7 reads "LEVEL 8" and belongs to the
 * group of levels 6 to 11, where it is unit 1.
 */
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/ui/hud/LevelProgressController.h"
#include "src/ui/hud/LevelProgressUnit.h"
#include "tests/ui/hud/HudFixture.h"

namespace zb::test {
namespace {

using LT = LevelType;

// Compares the texture and all four texture coordinates, because two sprites cut from one texture
// differ only in the coordinates.
bool Same(const Sprite& a, const Sprite& b) {
    return a.texture == b.texture && a.u0 == b.u0 && a.v0 == b.v0 && a.u1 == b.u1 && a.v1 == b.v1;
}

/// A strip woken at a given level over a table of the test's making: every entry is `fill`
/// except the six from `first`, which hold `group`.
class LevelProgressStripTest : public HudFixture {
protected:
    // The six kinds all differ, so a strip that reads its group shifted by even one entry fails on
    // some unit.
    static constexpr LT kPattern[6] = {LT::PinkBoss,  LT::BonusLevelWithGems, LT::GreenBoss,
                                       LT::BaseLevel, LT::PurpleBoss,         LT::BonusLevelWithCoins};

    void SetUp() override { Build(); }

    // `first` must be at most 54: the six writes into the 60 entries are not bounds-checked. It
    // names a table entry, not a level, and the group there need not be the one `overallLevel`
    // falls in.
    LevelProgressController& Strip(int overallLevel, int first, LT fill = LT::BonusLevelWithCoins,
                                   const LT* group = kPattern) {
        save->GameSaveData.OverallLevel = overallLevel;
        std::vector<LT> table(60, fill);
        for (int j = 0; j < 6; ++j) table[static_cast<size_t>(first + j)] = group[j];
        LevelProgressController* strip = nullptr;
        game.Instantiate(
            "Strip",
            [&](GameObject& root) {
                UiFactory factory(game, UiTheme{});
                strip = &LevelProgressController::Build(factory, root.transform(), UiFactory::kCentre, {});
                // The table goes in while the object is still being set up, since the strip must
                // already find it when it wakes.
                strip->_levelTypes = table;
            },
            &hud->content->transform());
        return *strip;
    }
    // Changes only the save. The strip keeps its old marks until LevelLoaded is raised, so tests
    // pair the two calls; a negative count steps back.
    void NextLevel(int levels = 1) { save->GameSaveData.OverallLevel += levels; }

    LevelProgressUnit& Unit(LevelProgressController& strip, int j) const {
        return *strip._levelProgressUnits[size_t(j)];
    }

    /// The unit shows `kind`'s state picture and kind icon (none: transparent).
    void ExpectKind(LevelProgressController& s, int j, LT kind) const {
        SCOPED_TRACE("unit " + std::to_string(j));
        const Sprite* state = nullptr;
        const Sprite* icon = nullptr;
        switch (kind) {
            case LT::BaseLevel:
                state = &s._levelNotPassed;
                break;
            case LT::BonusLevelWithCoins:
                state = &s._bonusLevelWithCoins;
                break;
            case LT::BonusLevelWithGems:
                state = &s._bonusLevelWithGems;
                break;
            case LT::PinkBoss:
                state = &s._dangerousLevel, icon = &s._pinkEnemy;
                break;
            case LT::GreenBoss:
                state = &s._dangerousLevel, icon = &s._greenEnemy;
                break;
            case LT::PurpleBoss:
                state = &s._dangerousLevel, icon = &s._purpleEnemy;
                break;
            case LT::BossLevel:
                // FAIL returns from this function, so the null `state` is not dereferenced below.
                FAIL() << "no picture of its own";
        }
        LevelProgressUnit& unit = Unit(s, j);
        EXPECT_TRUE(Same(unit.LevelState->sprite, *state));
        if (icon) {
            EXPECT_TRUE(Same(unit.LevelType->sprite, *icon));
            EXPECT_EQ(unit.LevelType->color, Color::White());
        } else {
            EXPECT_EQ(unit.LevelType->color().a, 0.0f);
        }
        // The line is optional here, so all six units can be passed. White means not yet done,
        // which also proves that a green line from an earlier group was reset.
        if (unit.LineToNextLevel) {
            EXPECT_EQ(unit.LineToNextLevel->color, Color::White());
        }
    }
    // Dereferences the connecting line without a check, so pass only units that have one; the
    // tests here stay within units 0 to 4.
    void ExpectDone(LevelProgressController& s, int j) const {
        SCOPED_TRACE("unit " + std::to_string(j));
        EXPECT_TRUE(Same(Unit(s, j).LevelState->sprite, s._levelCompleted));
        EXPECT_EQ(Unit(s, j).LineToNextLevel->color, Color::Green());
    }
};

TEST_F(LevelProgressStripTest, AWakingStripShowsTheKindsOfItsLevelsGroup) {
    struct Case {
        int level;
        int first;  // the table entry its group's first unit reads
    };
    // The group starts at the level rounded down to a multiple of 6. Below 60 that is the entry
    // itself: 7 gives 6. From 60 on the entry is 24 + (start - 24) % 36: 72 gives 24 + 12 = 36,
    // and 300 gives 24 + 276 % 36 = 48.
    const Case cases[] = {
        {7, 6},     // the first 60 levels read their own entries
        {72, 36},   // later ones repeat entries 24..59 in cycles of 36
        {171, 24},  // 171 - 3 - 144
        {300, 48},  // past the table the cycle goes on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // No LevelLoaded is raised, so the kinds must come from waking alone, and even the current
        // level's unit still shows its kind instead of the current mark.
        LevelProgressController& strip = Strip(c.level, c.first);
        for (int j = 0; j < 6; ++j) ExpectKind(strip, j, kPattern[j]);
    }
}

TEST_F(LevelProgressStripTest, EachLevelLoadMarksTheLevelsDoneAndTheCurrentOne) {
    LevelProgressController& strip = Strip(7, 6);
    Raise(EventName::LevelLoaded);
    EXPECT_EQ(strip._levelNumber->text, "LEVEL 8");
    ExpectDone(strip, 0);
    EXPECT_TRUE(Same(Unit(strip, 1).LevelState->sprite, strip._currentLevel));
    for (int j = 2; j < 6; ++j) ExpectKind(strip, j, kPattern[j]);

    NextLevel();
    Raise(EventName::LevelLoaded);
    EXPECT_EQ(strip._levelNumber->text, "LEVEL 9");
    ExpectDone(strip, 0);
    ExpectDone(strip, 1);
    EXPECT_TRUE(Same(Unit(strip, 2).LevelState->sprite, strip._currentLevel));
    EXPECT_TRUE(Same(Unit(strip, 2).LevelType->sprite, strip._greenEnemy));  // its kind stays visible
}

TEST_F(LevelProgressStripTest, ANewGroupShowsItsKindsAndNoDoneMarks) {
    const LT group2[6] = {LT::PurpleBoss,         LT::BaseLevel, LT::PinkBoss,
                          LT::BonusLevelWithGems, LT::GreenBoss, LT::BaseLevel};
    // Level 11 is unit 5 of the group at entries 6 to 11, which hold the fill; group2 sits just
    // after it, at 12 to 17. One step forward therefore crosses the border.
    LevelProgressController& strip = Strip(11, 12, LT::BonusLevelWithCoins, group2);
    Raise(EventName::LevelLoaded);
    for (int j = 0; j < 5; ++j) ExpectDone(strip, j);

    NextLevel();  // level 13, the first of the next group
    Raise(EventName::LevelLoaded);
    EXPECT_TRUE(Same(Unit(strip, 0).LevelState->sprite, strip._currentLevel));
    EXPECT_TRUE(Same(Unit(strip, 0).LevelType->sprite, strip._purpleEnemy));
    // ExpectKind also wants white lines, so units 1 to 4 must have lost the green they had at
    // level 11.
    for (int j = 1; j < 6; ++j) ExpectKind(strip, j, group2[j]);

    // Stepping back into the previous group shows that group again (bonus levels: no kind
    // icons), with its marks.
    NextLevel(-1);
    Raise(EventName::LevelLoaded);
    for (int j = 0; j < 5; ++j) {
        ExpectDone(strip, j);
        EXPECT_EQ(Unit(strip, j).LevelType->color().a, 0.0f);
    }
    EXPECT_TRUE(Same(Unit(strip, 5).LevelState->sprite, strip._currentLevel));
}

TEST_F(LevelProgressStripTest, ABossLevelEntryLeavesItsUnitAsItWas) {
    const LT group2[6] = {LT::BossLevel, LT::BossLevel, LT::BaseLevel,
                          LT::BaseLevel, LT::BaseLevel, LT::BaseLevel};
    // Level 10 is unit 4 of a group filled with PinkBoss, so loading it marks units 0 to 3 done.
    // Units 0 and 1 then meet the BossLevel entries with something old to keep.
    LevelProgressController& strip = Strip(10, 12, LT::PinkBoss, group2);
    Raise(EventName::LevelLoaded);
    NextLevel(2);  // level 13: the next group
    Raise(EventName::LevelLoaded);
    // Unit 1 keeps the done mark and pink enemy of level 7; unit 0 is marked current all the same.
    ExpectDone(strip, 1);
    EXPECT_TRUE(Same(Unit(strip, 1).LevelType->sprite, strip._pinkEnemy));
    EXPECT_TRUE(Same(Unit(strip, 0).LevelState->sprite, strip._currentLevel));
    // Ordinary entries are redrawn in full: the done marks of units 2 and 3, the current mark of
    // unit 4 and the pink icons all have to go.
    for (int j = 2; j < 6; ++j) ExpectKind(strip, j, LT::BaseLevel);
}

TEST_F(LevelProgressStripTest, TheLabelIsInTheCurrentLanguageAndFollowsItsChanges) {
    ASSERT_TRUE(localization
                    .LoadJson(R"({"languages": ["en", "zh"], "default": "en",
                                  "terms": {"LEVEL {0}": {"en": "LEVEL {0}", "zh": "关卡{0}"}}})",
                              "test table")
                    .ok);
    ASSERT_TRUE(localization.SetLanguage("en"));
    LevelProgressController& strip = Strip(7, 6);
    Raise(EventName::LevelLoaded);
    EXPECT_EQ(strip._levelNumber->text, "LEVEL 8");
    // The save changes without a LevelLoaded, so the 42 expected next (41 + 1) shows that a
    // language change rebuilds the label from the saved level, not from the number shown before.
    save->GameSaveData.OverallLevel = 41;
    ASSERT_TRUE(localization.SetLanguage("zh"));
    EXPECT_EQ(strip._levelNumber->text, "关卡42");
    ASSERT_TRUE(localization.SetLanguage("en"));
    EXPECT_EQ(strip._levelNumber->text, "LEVEL 42");
}

}  // namespace
}  // namespace zb::test
