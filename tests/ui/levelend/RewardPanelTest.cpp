/*
 * Checks what the reward panel shows and pays, and how it leads on to the next level. The amount
 * collected in a level is already in the player's balance, so a multiplier of m pays only m - 1
 * times that amount on top. Videos finish only when a test completes them through the channel,
 * which lets it look at the balance before, finish one late or report one twice. LevelLoaded
 * counts run on from the boot's own load, so a test that plays several levels waits for 2, 3 and 4
 * in turn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/scene/GameObject.h"
#include "tests/ui/levelend/LevelEndFixture.h"

namespace zb {
namespace {

using test::LevelEnd;

TEST_F(LevelEnd, ThePointerZoneSetsTheMultiplierAndTheButtonsExtraAmount) {
    BootAt();
    StartLevel();
    Earn(120, 3);
    ASSERT_TRUE(Win());
    ASSERT_TRUE(AtMultiplyOffer());
    // The cases sit on and just below the borders: ×2 up to 115, ×3 up to 230, ×5 up to 437, ×3 up
    // to 555 and ×2 from there on. 436.9 still gives 5, while 437 gives 3.
    struct Case {
        float x;
        int multiplier;
    };
    // Zones start inclusive and end exclusive; outside the bar is ×2.
    for (Case c : {Case{230, 5},
                   {437, 3},
                   {668, 2},
                   {700, 2},
                   {-1, 2},
                   {0, 2},
                   {114.9f, 2},
                   {115, 3},
                   {229.9f, 3},
                   {436.9f, 5},
                   {554.9f, 3},
                   {555, 2}}) {
        PointAt(c.x);
        EXPECT_EQ(Pointer().Multiplier, c.multiplier) << "x = " << c.x;
        EXPECT_EQ(TextOf(Rewards()._rewardButtonMultiplierTMP), "CLAIM x" + std::to_string(c.multiplier))
            << c.x;
        // The button shows the extra amount, not the total: 120 coins give 480 at ×5, 240 at ×3
        // and 120 at ×2.
        EXPECT_EQ(TextOf(Rewards()._coinsOnRewardButton), std::to_string(120 * (c.multiplier - 1))) << c.x;
    }
}

TEST_F(LevelEnd, TheMultiplierShownAtThePressIsPaidOnceWhenTheVideoEndsAndTheNextLevelLoads) {
    BootAt();
    StartLevel();
    Earn(120, 3);
    ASSERT_TRUE(Win());
    ASSERT_TRUE(AtMultiplyOffer());
    // 300 lies in the ×5 zone, so the extras are 4 × 120 = 480 coins and 4 × 3 = 12 gems.
    PointAt(300);
    EXPECT_EQ(TextOf(Rewards()._coinsOnRewardButton), "480");
    EXPECT_EQ(TextOf(Rewards()._gemsOnRewardButton), "12");
    const double coins = Coins(), gems = Gems();

    ASSERT_TRUE(Tap(Rewards()._multiplyRewardButton));
    ASSERT_EQ(channel.videoRequests().size(), 1u);
    EXPECT_EQ(channel.videoRequests()[0].title, "double_mfzs");
    EXPECT_EQ(Coins(), coins);  // nothing before the video has been watched
    // 600 is a ×2 zone and would pay only 120 coins. The 480 paid below show that the multiplier
    // is fixed at the press, not at the end of the video.
    PointAt(600);               // the pointer may reach another zone while the video plays
    // Matches by prefix, so sounds with different endings after that name are counted together.
    auto landed = [this] {
        return std::count_if(sounds.begin(), sounds.end(),
                             [](const std::string& s) { return s.rfind("LandInCounterSound", 0) == 0; });
    };
    // Taken before the payment, so that coins which landed earlier in the level do not count as
    // proof.
    const auto landedBefore = landed();
    ASSERT_TRUE(channel.CompleteLastVideo());
    // No frame has run since the completion: the balance changes at once, and the flying coins
    // only follow.
    EXPECT_EQ(Coins(), coins + 480);
    EXPECT_EQ(Gems(), gems + 12);
    Seconds(2.5f);
    EXPECT_GT(landed(), landedBefore) << "the paid coins and gems fly into the currency bar";
    // The collected amount plus the extra: 120 + 480 = 600, and 3 + 12 = 15 gems.
    EXPECT_EQ(TextOf(Rewards()._coinsCollectedText), "600");  // the level's total now
    EXPECT_EQ(TextOf(Rewards()._gemsCollectedText), "15");

    ASSERT_TRUE(channel.CompleteLastVideo());  // the SDK reports the same video again
    EXPECT_EQ(Coins(), coins + 480);
    ASSERT_TRUE(Loaded(2));
    // The level index moves from 0 to 1, while the attribution line names the level just finished,
    // so it says 0.
    EXPECT_EQ(OverallLevel(), 1);
    // Moving on by the multiplier is a completion for the attribution service too.
    EXPECT_TRUE(log.Contains("attribution: level complete, OverallLevel 0"));
    // Leaves time for a second advance, which the repeated completion must not cause.
    Seconds(2);
    EXPECT_EQ(OverallLevel(), 1);
    EXPECT_EQ(Count(EventName::LevelLoaded), 2);
}

TEST_F(LevelEnd, TwoMultiplyVideosAskedForByADoubleTapPayOnceAndAdvanceOnce) {
    BootAt();
    StartLevel();
    Earn(100, 0);
    ASSERT_TRUE(Win());
    ASSERT_TRUE(AtMultiplyOffer());
    PointAt(150);  // ×3
    const double coins = Coins();
    // Nothing blocks the second press, so two videos are requested; the guard has to sit where
    // they complete.
    Rewards()._multiplyRewardButton->Press();
    Rewards()._multiplyRewardButton->Press();
    ASSERT_EQ(channel.videoRequests().size(), 2u);
    channel.CompleteVideo(0);
    channel.CompleteVideo(1);
    // 100 × (3 - 1) = 200. Paying for both videos would give 400.
    EXPECT_EQ(Coins(), coins + 200);
    ASSERT_TRUE(Loaded(2));
    Seconds(2);
    EXPECT_EQ(OverallLevel(), 1);
}

TEST_F(LevelEnd, ALevelWithNothingCollectedStillOffersTheMultiplierAndPaysNothing) {
    BootAt();
    StartLevel();
    ASSERT_TRUE(Win());
    ASSERT_TRUE(AtMultiplyOffer());
    PointAt(300);
    EXPECT_EQ(TextOf(Rewards()._coinsOnRewardButton), "0");
    EXPECT_EQ(TextOf(Rewards()._coinsCollectedText), "0");
    const double coins = Coins(), gems = Gems();
    // Four times nothing is nothing, but the watched video still has to move the player on, or an
    // empty level would end here.
    ASSERT_TRUE(Press(Rewards()._multiplyRewardButton));
    channel.CompleteLastVideo();
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Gems(), gems);
    ASSERT_TRUE(Loaded(2));
    EXPECT_EQ(OverallLevel(), 1);
}

TEST_F(LevelEnd, OnTheFifthLevelNextWithoutAMultiplierOpensTheTenfoldOfferWhichPaysNineTimesMore) {
    BootAt(4);  // level 5
    StartLevel();
    Earn(120, 3);
    ASSERT_TRUE(Win());
    const double coins = Coins(), gems = Gems();
    ASSERT_TRUE(Press(Rewards()._nextLevelButton));
    EXPECT_TRUE(Rewards()._bestOfferUI->activeSelf());
    EXPECT_FALSE(Rewards()._baseUI->activeSelf());
    EXPECT_FALSE(Pressable(Rewards()._rejectBestOfferButton));  // the offer is seen first
    ASSERT_TRUE(Press(Rewards()._multiplyX10RewardButton));
    EXPECT_EQ(Coins(), coins);
    channel.CompleteLastVideo();
    // Tenfold means nine more on top of what the balance holds: 1080 coins and 27 gems.
    EXPECT_EQ(Coins(), coins + 9 * 120);
    EXPECT_EQ(Gems(), gems + 9 * 3);
    // The same video reported again must neither pay nor advance a second time.
    channel.CompleteLastVideo();
    EXPECT_EQ(Coins(), coins + 9 * 120);
    ASSERT_TRUE(Loaded(2));
    EXPECT_EQ(OverallLevel(), 5);
    EXPECT_TRUE(log.Contains("attribution: level complete, OverallLevel 4"));
}

TEST_F(LevelEnd, TheTenfoldOfferComesOnlyOnEveryFifthLevelAndOnlyToAPlayerWhoTookNoMultiplier) {
    // OverallLevel 3 is the fourth level, so Next loads the following one without an offer in
    // between.
    BootAt(3);  // level 4: next leads straight on
    StartLevel();
    ASSERT_TRUE(Win());
    ASSERT_TRUE(Press(Rewards()._nextLevelButton));
    EXPECT_FALSE(Rewards()._bestOfferUI->activeSelf());
    ASSERT_TRUE(Loaded(2));

    StartLevel();  // level 5, multiplier taken: the reward itself moves on
    Earn(10, 0);
    ASSERT_TRUE(Win());
    // The fifth level would bring the offer, but a multiplier already taken leads past it.
    ASSERT_TRUE(Press(Rewards()._multiplyRewardButton));
    channel.CompleteLastVideo();
    EXPECT_FALSE(Rewards()._bestOfferUI->activeSelf());
    ASSERT_TRUE(Loaded(3));

    // Written straight into the save to jump to the next multiple of five without playing the
    // levels between.
    save().GameSaveData.OverallLevel = 9;  // level 10, offer declined: nothing more is paid
    StartLevel();
    Earn(10, 0);
    ASSERT_TRUE(Win());
    const double coins = Coins();
    ASSERT_TRUE(Press(Rewards()._nextLevelButton));
    EXPECT_TRUE(Rewards()._bestOfferUI->activeSelf());
    ASSERT_TRUE(Press(Rewards()._rejectBestOfferButton));
    // The fourth load: the boot and one for each of the three levels played.
    ASSERT_TRUE(Loaded(4));
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(OverallLevel(), 10);
}

TEST_F(LevelEnd, AContinuedBonusLevelKeepsItsStartBalancesSoTheSecondPanelMultipliesBothParts) {
    BootAt();
    StartLevel(LevelType::BonusLevelWithCoins);
    Earn(100, 0);
    ASSERT_TRUE(Win());
    // A bonus level first asks whether to play on, so the continue button comes before any
    // multiply offer.
    ASSERT_TRUE(RunUntil([this] { return Pressable(Rewards()._continueBonusLevelButton); }));
    EXPECT_TRUE(Rewards()._bonusUI->activeSelf());
    EXPECT_FALSE(Rewards()._baseUI->activeSelf());
    EXPECT_FALSE(Rewards()._killedEnemiesField->activeSelf());
    EXPECT_TRUE(Rewards()._destroyedBoxesField->activeSelf());
    EXPECT_EQ(TextOf(Rewards()._secCountTMP), "+15 SEC");

    // Counted before the press, because continuing raises LevelStart again although the starting
    // balances are kept.
    const int starts = Count(EventName::LevelStart);
    ASSERT_TRUE(Press(Rewards()._continueBonusLevelButton));
    EXPECT_EQ(gameState().CurrentGameState(), GameState::LevelComplete);  // only after the video
    channel.CompleteLastVideo();
    EXPECT_EQ(gameState().CurrentGameState(), GameState::Gameplay);
    EXPECT_EQ(Count(EventName::LevelStart), starts + 1);
    // The complete screen has to be closed before the second win, or the test could take the first
    // opening for the new one.
    ASSERT_TRUE(RunUntil([this] { return !Complete().canvas->enabled(); }));

    Earn(50, 2);
    // Read before the second win; an equal value afterwards proves that continuing does not fill
    // the skin bar twice for one level.
    const float progress = Progression().CurrentPercentValue();
    ASSERT_TRUE(Win());
    ASSERT_TRUE(AtMultiplyOffer());  // straight to the base flow, without the skin step
    EXPECT_FALSE(Rewards().IsBonusLevelContinue);
    EXPECT_EQ(Progression().CurrentPercentValue(), progress);
    // Both parts count from the first start: 100 + 50 = 150 coins. At ×3 the extra is 2 × 150 =
    // 300, and 2 × 2 = 4 gems.
    EXPECT_EQ(TextOf(Rewards()._coinsCollectedText), "150");
    PointAt(150);  // ×3
    EXPECT_EQ(TextOf(Rewards()._coinsOnRewardButton), "300");
    EXPECT_EQ(TextOf(Rewards()._gemsOnRewardButton), "4");
    const double coins = Coins();
    ASSERT_TRUE(Press(Rewards()._multiplyRewardButton));
    channel.CompleteLastVideo();
    EXPECT_EQ(Coins(), coins + 300);
    ASSERT_TRUE(Loaded(2));
    EXPECT_EQ(OverallLevel(), 1);
}

TEST_F(LevelEnd, AContinuedBonusLevelThatIsLostLeavesNoContinuationForTheNextLevel) {
    BootAt();
    StartLevel(LevelType::BonusLevelWithCoins);
    Earn(100, 0);
    ASSERT_TRUE(Win());
    ASSERT_TRUE(Press(Rewards()._continueBonusLevelButton));
    channel.CompleteLastVideo();
    ASSERT_TRUE(Lose());
    ASSERT_TRUE(Press(Failed().restartButton));
    ASSERT_TRUE(Loaded(2));
    // The flag was set by the continue and never used up by a win. If it outlived the loss, the
    // next level would skip the skin step and keep old balances.
    EXPECT_FALSE(Rewards().IsBonusLevelContinue);

    StartLevel();  // balances are taken afresh, and the skin step comes first again
    Earn(30, 0);
    const float progress = Progression().CurrentPercentValue();
    ASSERT_TRUE(Win());
    ASSERT_TRUE(AtMultiplyOffer());
    // 30 and not 130: the coins earned before the loss belong to the starting balance now.
    EXPECT_EQ(TextOf(Rewards()._coinsCollectedText), "30");
    EXPECT_EQ(Progression().CurrentPercentValue(), progress + 20);
}

TEST_F(LevelEnd, DecliningTheBonusContinueLeadsToTheBaseFlowAndCountsBrokenBoxes) {
    BootAt();
    StartLevel(LevelType::BonusLevelWithGems);
    // Two boxes and one kill, so a counter that mixed the two events up would not show 2.
    EventManager::Raise(EventName::DestroyBox);
    EventManager::Raise(EventName::DestroyBox);
    EventManager::Raise(EventName::EnemyDeath);
    ASSERT_TRUE(Win());
    ASSERT_TRUE(RunUntil([this] { return Pressable(Rewards()._continueBonusLevelButton); }));
    EXPECT_EQ(TextOf(Rewards()._destroyedBoxesText), "2");
    ASSERT_TRUE(Press(Rewards()._rejectBonusLevelButton));
    ASSERT_TRUE(AtMultiplyOffer());
    EXPECT_TRUE(Rewards()._baseUI->activeSelf());
    EXPECT_FALSE(Rewards()._bonusUI->activeSelf());
    // The sweep is driven by frames, so it gets a couple to start.
    Frames(2);
    EXPECT_TRUE(Pointer().sweeping());
    ASSERT_TRUE(Press(Rewards()._nextLevelButton));
    ASSERT_TRUE(Loaded(2));
    EXPECT_EQ(OverallLevel(), 1);
}

TEST_F(LevelEnd, EveryBossKindGetsTheBaseFlowWithItsKillCountSoNoLevelEndsWithoutAWayOn) {
    BootAt();
    // The boot has loaded one level; each round waits for the next number.
    int loads = 1;
    for (LevelType type :
         {LevelType::PinkBoss, LevelType::GreenBoss, LevelType::PurpleBoss, LevelType::BossLevel}) {
        StartLevel(type);
        for (int i = 0; i < 3; ++i) EventManager::Raise(EventName::EnemyDeath);
        ASSERT_TRUE(Win());
        ASSERT_TRUE(AtMultiplyOffer()) << static_cast<int>(type);
        EXPECT_TRUE(Rewards()._killedEnemiesField->activeSelf());
        EXPECT_FALSE(Rewards()._destroyedBoxesField->activeSelf());
        EXPECT_EQ(TextOf(Rewards()._killedEnemiesText), "3");
        ASSERT_TRUE(Press(Rewards()._nextLevelButton));
        ASSERT_TRUE(Loaded(++loads));
    }
    // Four bosses take OverallLevel from 0 to 4. The last is won at index 3, just before the level
    // whose Next would open the tenfold offer.
    EXPECT_EQ(OverallLevel(), 4);
}

TEST_F(LevelEnd, WithoutVideosTheOffersAndTheBarAreHiddenAndNextStillLeadsOn) {
    // With no video there is no multiply button to wait for, so the test goes straight to Next.
    channel.SetAllVideosReady(false);
    BootAt();
    StartLevel();
    Earn(40, 1);
    ASSERT_TRUE(Win());
    ASSERT_TRUE(Press(Rewards()._nextLevelButton));
    EXPECT_FALSE(Rewards()._multiplyRewardButton->gameObject().activeSelf());
    EXPECT_FALSE(Rewards().bar->activeSelf());
    EXPECT_FALSE(Rewards().point->activeSelf());
    ASSERT_TRUE(Loaded(2));
    EXPECT_EQ(OverallLevel(), 1);
}

}  // namespace
}  // namespace zb
