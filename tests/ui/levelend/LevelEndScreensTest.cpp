/*
 * Drives the level-complete and level-failed screens of a booted game and checks what the player
 * reads, what is reported and which level loads next. Each test boots at a zero-based
 * OverallLevel, starts a level, ends it with Win or Lose and then uses the buttons of the screen
 * that opens. LevelLoaded counts run on from the boot, which accounts for the first, so Loaded(2)
 * means one more load.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/text/Localization.h"
#include "tests/ui/levelend/LevelEndFixture.h"

namespace zb {
namespace {

using test::LevelEnd;

TEST_F(LevelEnd, TheHeaderNamesTheLevelInTheCurrentLanguageFromTheStart) {
    BootAt(11);  // level 12
    StartLevel();
    ASSERT_TRUE(Win());
    EXPECT_EQ(TextOf(Complete()._header), "LEVEL 12");
    ASSERT_TRUE(localization.SetLanguage("zh"));
    EXPECT_EQ(TextOf(Complete()._header), "关卡12");
    ASSERT_TRUE(AtMultiplyOffer());
    // Only the prefix is compared, because the number after it depends on where the sweeping
    // pointer stands.
    EXPECT_EQ(TextOf(Rewards()._rewardButtonMultiplierTMP).rfind("领取 x", 0), 0u);
    // Opening again keeps the language in force.
    Complete().Open();
    EXPECT_EQ(TextOf(Complete()._header), "关卡12");
    ASSERT_TRUE(localization.SetLanguage("en"));
    EXPECT_EQ(TextOf(Complete()._header), "LEVEL 12");
}

TEST_F(LevelEnd, OpeningTheCompleteScreenReportsTheWinAndTheDimmedScreenTakesTheTouches) {
    BootAt(6);
    StartLevel();
    ASSERT_TRUE(Win());
    bool reported = false;
    for (const StatEvent& e : channel.stats())
        reported |= e.kind == StatEvent::Kind::LevelFinish && e.level == "7";
    EXPECT_TRUE(reported);
    EXPECT_FALSE(facade().Joystick()->visible());
    ASSERT_TRUE(AtMultiplyOffer());
    ASSERT_TRUE(Press(Rewards()._nextLevelButton));
    ASSERT_TRUE(Loaded(2));
    Seconds(0.5f);
    EXPECT_FALSE(Complete().canvas->enabled());  // the switchboard closed it with the new level
}

TEST_F(LevelEnd, RestartPressedTwiceLoadsTheSameLevelOnceAndWorksWithoutVideos) {
    // Set before the boot, so the game finds no video ready from its first frame on.
    channel.SetAllVideosReady(false);
    BootAt(2);
    StartLevel();
    ASSERT_TRUE(Lose());
    EXPECT_FALSE(Failed().passBtn->activeSelf());  // no skip video, no skip button
    ASSERT_TRUE(Pressable(Failed().restartButton));
    // Two presses with no frame between them: restartButtonPressed has to swallow the second.
    Failed().restartButton->Press();
    Failed().restartButton->Press();
    ASSERT_TRUE(Loaded(2));
    // Time for a wrongly queued second load to show up; the count stays at boot plus one restart.
    Seconds(2);
    EXPECT_EQ(Count(EventName::LevelLoaded), 2);
    EXPECT_EQ(OverallLevel(), 2);
    EXPECT_FALSE(Failed().restartButtonPressed);  // cleared by the level's Reset
    EXPECT_FALSE(Failed().canvas->enabled());
    bool reported = false;
    for (const StatEvent& e : channel.stats())
        reported |= e.kind == StatEvent::Kind::LevelFail && e.level == "3";
    EXPECT_TRUE(reported);

    // The next failure restarts again.
    StartLevel();
    ASSERT_TRUE(Lose());
    ASSERT_TRUE(Tap(Failed().restartButton));
    ASSERT_TRUE(Loaded(3));
}

TEST_F(LevelEnd, TheSkipVideoPassesTheFailedLevelOnceHoweverOftenItIsAskedFor) {
    BootAt(2);
    StartLevel();
    ASSERT_TRUE(Lose());
    EXPECT_TRUE(Failed().passBtn->activeSelf());
    ASSERT_TRUE(Pressable(Failed().passButton));
    Failed().passButton->Press();
    Failed().passButton->Press();
    EXPECT_EQ(OverallLevel(), 2);  // nothing before a video was watched
    ASSERT_EQ(channel.videoRequests().size(), 2u);
    // The first video is reported twice and the second once: three completions, yet OverallLevel
    // goes from 2 to 3 and no further.
    channel.CompleteVideo(0);
    channel.CompleteVideo(0);
    channel.CompleteVideo(1);
    EXPECT_EQ(OverallLevel(), 3);
    Failed().restartButton->Press();  // too late: the screen is already on its way
    ASSERT_TRUE(Loaded(2));
    Seconds(2);
    EXPECT_EQ(Count(EventName::LevelLoaded), 2);
    EXPECT_EQ(OverallLevel(), 3);
}

}  // namespace
}  // namespace zb
