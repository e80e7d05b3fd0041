/*
 * Plays visits to the chest room through its real buttons, with no window, and checks what the
 * player gains or loses. Apart from the broken-file test, the tests build a ChestRoom, open it
 * with a number of keys and compare the wallet and save around each tap with the award lists the
 * controller holds. A visit has up to three tiers of three keys: SpendTier uses up one tier,
 * WatchFreeKeysVideo pays for the next, and the reject or continue button ends the visit. The
 * helpers rely on that order, since a tap without keys pays nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "src/save/CatalogueLoader.h"
#include "src/ui/hud/KeyIcons.h"
#include "src/ui/screens/chest/BestPrize.h"
#include "tests/engine/prefs/TestDir.h"
#include "tests/ui/chest/ChestRoom.h"

namespace zb {
namespace {

using test::ChestRoom;

// A copy of the two balances, so it keeps the old amounts while the room goes on paying.
struct Wallet {
    double coins, gems;
};

Wallet WalletOf(const ChestRoom& room) {
    return {room.coins(), room.gems()};
}

/// What one tap on a closed chest did.
struct Tap {
    bool bestPrize = false;  ///< the tap won the visit's best prize
    // Differences made by this tap, not balances.
    double coins = 0, gems = 0;
};

// A win is read as the unlock flag going from false to true, so once the flag is up later taps
// report bestPrize as false. The tap goes to the lowest-numbered closed chest, and one frame runs
// before the balances are read again.
Tap TapOnce(ChestRoom& room) {
    const bool before = room.controller().isBestPrizeUnlock();
    const Wallet w = WalletOf(room);
    EXPECT_TRUE(room.TapClosedChest());
    room.Frames(1);
    return {!before && room.controller().isBestPrizeUnlock(), room.coins() - w.coins, room.gems() - w.gems};
}

/// Whether a wallet change is exactly one entry of `awards`.
bool IsOneOf(const Tap& tap, const std::vector<ChestRewardData>& awards) {
    // Both currencies must match exactly: a Soft award of 50 fits only coins 50 with gems 0. A tap
    // that paid nothing, or paid in both currencies, is therefore refused as long as the award
    // amounts are not zero.
    return std::any_of(awards.begin(), awards.end(), [&](const ChestRewardData& a) {
        const bool soft = a.CurrencyType == CurrencyType::Soft;
        return tap.coins == (soft ? a.Amount : 0) && tap.gems == (soft ? 0 : a.Amount);
    });
}

/// Watches the free-keys video to its end.
void WatchFreeKeysVideo(ChestRoom& room) {
    // The press has to come first, because it makes the request that CompleteLastVideo then
    // finishes. A failed ASSERT here leaves only this helper; the calling test runs on.
    room.screen->rewardButton()->Press();
    ASSERT_TRUE(room.channel.CompleteLastVideo());
    room.Frames(1);
}

/// Spends the three keys of the current tier; the best-prize positions (1-based) are returned.
std::vector<int> SpendTier(ChestRoom& room, std::vector<Tap>* taps = nullptr) {
    // Taps three times whatever the key count, so the caller must have three keys ready for all
    // the taps to pay. New taps are appended to `taps`, which is not cleared first.
    std::vector<int> wins;
    for (int i = 1; i <= 3; ++i) {
        Tap tap = TapOnce(room);
        if (tap.bestPrize) wins.push_back(i);
        if (taps) taps->push_back(tap);
    }
    return wins;
}

TEST(ChestMiniGame, ANewPlayerWinsTheBestPrizeWithinTheFirstThreeChestsAndTheThirdIsSure) {
    std::set<int> positions;
    // The seed goes to the room's World. Fixed seeds keep the run repeatable while still varying
    // where the prize falls.
    for (uint64_t seed = 1; seed <= 16; ++seed) {
        ChestRoom room(seed);
        room.OpenWithKeys();
        ASSERT_FALSE(room.controller()._hasFirstBestPrizeAwarded());
        std::vector<int> wins = SpendTier(room);
        // Fatal on purpose, as wins[0] is read next and an empty list has no first element.
        ASSERT_EQ(wins.size(), 1u) << "seed " << seed;
        positions.insert(wins[0]);
        EXPECT_EQ(room.prefs.GetInt(ChestMiniGameController::kFirstBestPrizeKey), 1);
        // Chests are counted until the prize comes.
        EXPECT_EQ(room.controller().rollCountOnFirstTier(), wins[0]);
        EXPECT_EQ(room.keys(), 0);
    }
    // The seeds cover every position, the third chest (first two without it) included.
    EXPECT_EQ(positions, (std::set<int>{1, 2, 3}));
}

TEST(ChestMiniGame, ASkinBestPrizeIsUnlockedAndWornAtOnce) {
    ChestRoom room;
    room.OpenWithKeys();
    const BestPrize& prize = *room.controller()._bestPrize;
    ASSERT_TRUE(prize.AwardIsSkin());
    // The binding copies the id and type, so the same skin can be looked up in the save after the
    // prize has been won.
    const auto [id, type] = prize.GetBestSkinPrize();
    // The candidate kinds are the data's: weapons and hats.
    EXPECT_TRUE(type == SkinType::Weapon || type == SkinType::Hat);
    EXPECT_EQ(room.save->GetSkinDataSaveByID(id, type)->SkinState, SkinState::Lock);
    const Wallet before = WalletOf(room);

    std::vector<Tap> taps;
    SpendTier(room, &taps);
    EXPECT_EQ(room.save->GetSkinDataSaveByID(id, type)->SkinState, SkinState::Use);
    EXPECT_EQ(room.save->GetIDByType(type), id);
    // The skin chest pays no currency; the other two pay tier-one awards.
    for (const Tap& t : taps) {
        if (t.bestPrize) {
            EXPECT_EQ(t.coins + t.gems, 0);
        } else {
            EXPECT_TRUE(IsOneOf(t, room.controller()._tierOneAwards));
        }
    }
    // Coins and gems are added together because a tier-one award may be in either currency; the
    // sum shows that the losing chests really paid.
    EXPECT_GT(room.coins() + room.gems(), before.coins + before.gems);
}

TEST(ChestMiniGame, WithEveryCandidateSkinOwnedTheBestPrizeIsACurrencyAwardPaidIntoTheWallet) {
    ChestRoom room;
    // Comes before the opening, so that no locked skin is left by the time the visit's prize is
    // examined.
    room.OwnEveryCandidateSkin();
    room.OpenWithKeys();
    const ChestMiniGameController& c = room.controller();
    ASSERT_TRUE(c.bestRewardData().has_value());
    const BestPrize& prize = *c._bestPrize;
    EXPECT_FALSE(prize.AwardIsSkin());
    EXPECT_EQ(prize.Value(), c.bestRewardData()->Amount);
    EXPECT_EQ(prize.titleText(), c.bestRewardData()->Title);

    std::vector<Tap> taps;
    ASSERT_EQ(SpendTier(room, &taps).size(), 1u);
    // The winning tap is compared with a one-entry list holding the prize itself, the others with
    // the tier-one list, so a prize paid from the wrong list is caught.
    for (const Tap& t : taps)
        EXPECT_TRUE(
            IsOneOf(t, t.bestPrize ? std::vector<ChestRewardData>{*c.bestRewardData()} : c._tierOneAwards));
    EXPECT_EQ(room.LockedCandidates(), 0);
}

TEST(ChestMiniGame, AfterTheFirstBestPrizeTiersOneAndTwoPayTierAwardsAndTierThreeBringsItBack) {
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        ChestRoom room(seed);
        // Set before the opening, so the whole visit runs as that of a player who has already had
        // the first best prize.
        room.prefs.SetInt(ChestMiniGameController::kFirstBestPrizeKey, 1);
        room.OpenWithKeys();
        const ChestMiniGameController& c = room.controller();
        // In tier order, so tier 2 looks up tiers[1], the tier-two awards.
        const std::vector<ChestRewardData>* tiers[] = {&c._tierOneAwards, &c._tierTwoAwards,
                                                       &c._tierThreeAwards};
        for (int tier = 1; tier <= 3; ++tier) {
            ASSERT_EQ(c.currentPrizeTier(), tier);
            std::vector<Tap> taps;
            std::vector<int> wins = SpendTier(room, &taps);
            // Tier three must give exactly one win, but which of its three chests holds it is left
            // open.
            EXPECT_EQ(wins.size(), tier == 3 ? 1u : 0u) << "seed " << seed << " tier " << tier;
            for (const Tap& t : taps)
                if (!t.bestPrize) {
                    EXPECT_TRUE(IsOneOf(t, *tiers[tier - 1])) << "seed " << seed << " tier " << tier;
                }
            // Refills the keys and moves on one tier. Nothing is watched after tier three, the
            // last one.
            if (tier < 3) WatchFreeKeysVideo(room);
        }
        EXPECT_EQ(c.rollCountOnFirstTier(), 0);  // only counted before the first best prize
        EXPECT_EQ(c.rollCountOnThirdTier(), 3);
    }
}

TEST(ChestMiniGame, ABestPrizeWonAtTierOneIsNotWonAgainAtTierThreeOfTheSameVisit) {
    int visits = 0;
    // Only seeds whose very first chest wins are of use here; the search stops at four such visits
    // or after seed 30.
    for (uint64_t seed = 1; seed <= 30 && visits < 4; ++seed) {
        ChestRoom room(seed);
        room.OwnEveryCandidateSkin();  // a currency prize: a second win would be paid twice
        room.OpenWithKeys();
        if (!TapOnce(room).bestPrize) continue;
        ++visits;
        // One key has already gone, so the first two taps use up the rest and the third lands on a
        // closed chest without a key, which stays closed and pays nothing.
        SpendTier(room);  // the rest of tier one
        WatchFreeKeysVideo(room);
        SpendTier(room);
        WatchFreeKeysVideo(room);
        std::vector<Tap> taps;
        // TapOnce reports only a rise of the unlock flag, which already went up in tier one. A
        // second payment would therefore show as an amount outside the tier-three awards, which
        // the loop below checks.
        EXPECT_TRUE(SpendTier(room, &taps).empty()) << "seed " << seed;
        for (const Tap& t : taps)
            EXPECT_TRUE(IsOneOf(t, room.controller()._tierThreeAwards)) << "seed " << seed;
    }
    // Without this the test would pass unseen if no seed won on its first chest.
    EXPECT_GT(visits, 0);
}

TEST(ChestMiniGame, WhenTheKeysRunOutTheVideoOfferComesFirstAndTheRejectButtonTwoSecondsLater) {
    ChestRoom room;
    room.OpenWithKeys();
    Button* reward = room.screen->rewardButton();
    Button* reject = room.screen->rejectButton();
    Button* next = room.screen->continueButton();
    SpendTier(room);
    room.Seconds(0.5);
    EXPECT_TRUE(ChestRoom::Offered(reward));
    EXPECT_FALSE(ChestRoom::Offered(reject));
    EXPECT_FALSE(ChestRoom::Offered(next));
    // Brings the wait to 2.1 seconds, just past the two-second delay. The small margin is for the
    // pop-in, since Offered wants the button's holder above half scale.
    room.Seconds(1.6);
    EXPECT_TRUE(ChestRoom::Offered(reject));

    // Declining leaves for the level-complete screen.
    reject->Press();
    room.Seconds(1);
    EXPECT_TRUE(room.levelComplete->Opened());
    EXPECT_FALSE(room.screen->canvas->enabled());
}

TEST(ChestMiniGame, WithoutAVideoOnlyTheRejectPathRemains) {
    ChestRoom room;
    // The room's constructor marks videos as ready, so this has to undo it before the visit
    // starts.
    room.channel.SetAllVideosReady(false);
    room.OpenWithKeys();
    SpendTier(room);
    room.Seconds(2.5);
    // Asks for the object to be inactive, which is stricter than not being Offered: a button that
    // is merely shrunk or not interactable would fail here.
    EXPECT_FALSE(room.screen->rewardButton()->gameObject().activeInHierarchy());
    EXPECT_TRUE(ChestRoom::Offered(room.screen->rejectButton()));
}

TEST(ChestMiniGame, AfterTheThirdKeyOfTierThreeOnlyContinueRemains) {
    ChestRoom room;
    room.OpenWithKeys();
    for (int tier = 1; tier <= 3; ++tier) {
        SpendTier(room);
        if (tier < 3) WatchFreeKeysVideo(room);
    }
    // Longer than the reject button's two-second delay, so one that was wrongly on its way would
    // have appeared.
    room.Seconds(3);
    EXPECT_TRUE(ChestRoom::Offered(room.screen->continueButton()));
    EXPECT_FALSE(ChestRoom::Offered(room.screen->rewardButton()));
    EXPECT_FALSE(ChestRoom::Offered(room.screen->rejectButton()));
    EXPECT_FALSE(room.controller().freeKeysOffered());
    EXPECT_EQ(room.keys(), 0);
    for (int i = 0; i < ChestMiniGameScreen::ChestCount; ++i) EXPECT_TRUE(room.chest(i).opened());

    room.screen->continueButton()->Press();
    room.Seconds(1);
    EXPECT_TRUE(room.levelComplete->Opened());
    EXPECT_FALSE(room.screen->Opened());
}

TEST(ChestMiniGame, AFreshVisitKeepsTheFirstTierRollCountButStartsAtTierOne) {
    ChestRoom room;
    room.OpenWithKeys();
    for (int tier = 1; tier <= 3; ++tier) {
        SpendTier(room);
        if (tier < 3) WatchFreeKeysVideo(room);
    }
    const int firstTier = room.controller().rollCountOnFirstTier();
    // The count must be above zero, or keeping it could not be told from resetting it. The
    // third-tier count of 3 below serves the same way for the drop to 0.
    ASSERT_GT(firstTier, 0);
    ASSERT_EQ(room.controller().rollCountOnThirdTier(), 3);
    room.screen->continueButton()->Press();
    room.Seconds(1);

    // The next level's load resets the room; a reopening without one starts afresh all the same.
    for (bool levelLoad : {true, false}) {
        if (levelLoad) EventManager::Raise(EventName::Reset);
        room.OpenWithKeys();
        const ChestMiniGameController& c = room.controller();
        EXPECT_EQ(c.currentPrizeTier(), 1);
        EXPECT_EQ(c.rollCountOnThirdTier(), 0);
        EXPECT_EQ(c.rollCountOnFirstTier(), firstTier);
        EXPECT_FALSE(c.isBestPrizeUnlock());
        for (int i = 0; i < ChestMiniGameScreen::ChestCount; ++i) {
            EXPECT_FALSE(room.chest(i).opened());
            EXPECT_TRUE(room.chestButton(i).interactable);
        }
        // Leaves three chests open and the keys spent, so the next pass again has something to
        // clear. The first best prize is already won, so these taps leave the first-tier count
        // alone.
        SpendTier(room);
        room.Seconds(2.5);
        room.screen->rejectButton()->Press();
        room.Seconds(1);
        EXPECT_TRUE(room.levelComplete->Opened());
    }
}

TEST(ChestMiniGame, TappingAChestWithoutKeysShowsTheTipAndChangesNothing) {
    ChestRoom room;
    room.OpenWithKeys();
    room.Seconds(1);
    // Taps land on the chests themselves: nothing of the room covers them.
    for (int i = 0; i < ChestMiniGameScreen::ChestCount; ++i)
        EXPECT_EQ(
            room.ui.Raycast(room.chestButton(i).gameObject().GetComponent<RectTransform>()->screenPosition()),
            &room.chestButton(i).gameObject());
    // Opens chests 0 to 2, the lowest closed ones, so chest 5 used below is still shut.
    SpendTier(room);
    ASSERT_EQ(room.keys(), 0);
    const Wallet before = WalletOf(room);
    const int firstTier = room.controller().rollCountOnFirstTier();
    // Taken after the three paid taps, so that only the sound of the tap without a key is counted
    // as new.
    const size_t chestSounds = std::count(room.sounds.begin(), room.sounds.end(), "OpenChestSound");

    room.chestButton(5).Press();
    room.Frames(1);
    // Comparing the whole list also proves that the three paid taps showed no tip.
    EXPECT_EQ(room.tips, std::vector<std::string>{ChestMiniGameController::kNoKeysTip});
    // std::count gives a signed number, so the expected value is cast to keep the comparison
    // between signed types.
    EXPECT_EQ(std::count(room.sounds.begin(), room.sounds.end(), "OpenChestSound"), long(chestSounds + 1));
    EXPECT_FALSE(room.chest(5).opened());
    EXPECT_TRUE(room.chestButton(5).interactable);
    EXPECT_EQ(room.coins(), before.coins);
    EXPECT_EQ(room.gems(), before.gems);
    EXPECT_EQ(room.keys(), 0);
    EXPECT_EQ(room.controller().rollCountOnFirstTier(), firstTier);
    EXPECT_EQ(room.controller()._keyIcons->numberOfKeys, 0);
}

TEST(ChestMiniGame, FreeKeysArePaidOnceForOneVideo) {
    {
        // The SDK reports the same video twice.
        ChestRoom room;
        room.OpenWithKeys();
        SpendTier(room);
        room.screen->rewardButton()->Press();
        room.Frames(1);
        EXPECT_EQ(room.keys(), 0);  // nothing before the video has been watched
        room.channel.CompleteVideo(0);
        room.channel.CompleteVideo(0);
        // Read after both reports: a second payment would have made it 6 and moved the tier on to
        // 3.
        EXPECT_EQ(room.keys(), 3);
        EXPECT_EQ(room.controller().currentPrizeTier(), 2);
        EXPECT_EQ(room.controller()._keyIcons->numberOfKeys, 3);
    }
    {
        // Two presses, two videos: one offer, one payment.
        ChestRoom room;
        room.OpenWithKeys();
        SpendTier(room);
        room.screen->rewardButton()->Press();
        room.screen->rewardButton()->Press();
        // Both presses must have reached the SDK, or there would be no request 1 to finish late.
        ASSERT_EQ(room.channel.videoRequests().size(), 2u);
        room.channel.CompleteVideo(0);
        SpendTier(room);  // the second tier's keys, then the late second video
        room.channel.CompleteVideo(1);
        // By now the first video's three keys are spent, so a payment for the second would show as
        // 3 keys and tier 3.
        EXPECT_EQ(room.keys(), 0);
        EXPECT_EQ(room.controller().currentPrizeTier(), 2);
    }
    {
        // The room was left before the video ended.
        ChestRoom room;
        room.OpenWithKeys();
        SpendTier(room);
        room.screen->rewardButton()->Press();
        room.Seconds(2.5);
        room.screen->rejectButton()->Press();
        // Finishes straight after the press, with no frame in between, so the offer must already
        // be void when the room starts to close.
        room.channel.CompleteLastVideo();
        EXPECT_EQ(room.keys(), 0);
        EXPECT_EQ(room.controller().currentPrizeTier(), 1);
    }
}

TEST(ChestMiniGame, OpenedWithoutKeysTheWayOutComesAtOnce) {
    ChestRoom room;
    room.OpenWithKeys(0);
    room.Seconds(2.5);
    EXPECT_TRUE(ChestRoom::Offered(room.screen->rejectButton()));
    EXPECT_EQ(room.controller()._keyIcons->numberOfKeys, 0);
}

TEST(ChestMiniGame, AKeySpentPastTheCountedRollsStillBuysATierAward) {
    // The first-prize flag cleared mid-run (the debug tools clear the preferences) while the
    // roll count has passed its three rolls: the chest pays a tier-one award, never nothing.
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        ChestRoom room(seed);
        room.OpenWithKeys();
        SpendTier(room);
        // The case needs a roll count of 3, which only a seed that wins on its third chest gives;
        // other seeds are skipped.
        if (room.controller().rollCountOnFirstTier() < 3) continue;
        room.Seconds(2.5);
        room.screen->rejectButton()->Press();
        // Clears the first-prize flag but not the roll count, which lives in the room. The next
        // visit thus starts with no prize on record and a count already at 3.
        room.prefs.DeleteAll();
        room.OpenWithKeys();
        std::vector<Tap> taps;
        EXPECT_TRUE(SpendTier(room, &taps).empty());
        for (const Tap& t : taps)
            EXPECT_TRUE(IsOneOf(t, room.controller()._tierOneAwards)) << "seed " << seed;
        // One fitting seed is enough. Running out of seeds is a failure, so the case cannot be
        // skipped silently.
        return;
    }
    ADD_FAILURE() << "no seed won the best prize on the third chest";
}

TEST(ChestMiniGame, TheOpeningGivesTheHapticAndTheCardFollowsTheLanguage) {
    ChestRoom room;
    room.OpenWithKeys();
    EXPECT_EQ(room.chestScreenHaptics, 1);
    // Held by reference, so the titles read after the language change come from the live card.
    const BestPrize& prize = *room.controller()._bestPrize;
    const std::string term = BestPrize::TitleTerm(prize.GetBestSkinPrize().second);
    // rfind with position 0 looks only at the start of the text, so this asks whether the title
    // begins with the term.
    EXPECT_EQ(prize.titleText().rfind(term, 0), 0u) << prize.titleText();
    ASSERT_TRUE(room.localization.SetLanguage("zh"));
    EXPECT_EQ(prize.titleText().rfind(room.localization.Translate(term), 0), 0u) << prize.titleText();
    EXPECT_NE(prize.titleText(), room.localization.Translate(term));  // the skin's name follows
}

TEST(ChestMiniGame, TheLevelLoadResetClosesTheRoomAndHidesItsButtons) {
    ChestRoom room;
    room.OpenWithKeys();
    SpendTier(room);
    // Waits until the offer and the reject button have had time to appear, so that their absence
    // later is the work of the reset.
    room.Seconds(2.5);
    EventManager::Raise(EventName::Reset);
    room.Seconds(1);
    EXPECT_FALSE(room.screen->canvas->enabled());
    EXPECT_FALSE(ChestRoom::Offered(room.screen->rewardButton()));
    EXPECT_FALSE(ChestRoom::Offered(room.screen->rejectButton()));
    for (int i = 0; i < ChestMiniGameScreen::ChestCount; ++i) EXPECT_FALSE(room.chest(i).opened());
}

TEST(ChestMiniGame, ABrokenRewardsFileIsReportedByFileAndField) {
    test::TestDir data;
    // ChestRoom reads the game's real data, so this test sets up a small world of its own over a
    // temporary folder.
    std::filesystem::create_directories(data.path / "catalogues");
    test::WriteText(data.path / "catalogues" / "rewards.json", R"({"dailyRewardsDataBase": []})");
    // Has to exist before the screen is built, as the error is logged during the build.
    test::LogCapture log;
    World world;
    AssetLoader assets(data.path);
    world.services().Bind(assets);
    Scene& scene = world.CreateScene("Game");
    UiFactory factory(scene, UiTheme{});
    scene.Instantiate("UI", [&](GameObject& root) { ChestMiniGameScreen::Build(factory, root.transform()); });
    EXPECT_TRUE(log.Contains("rewards.json: dailyRewardsDataBase", LogLevel::Error));
    while (!world.scenes().empty()) world.UnloadScene(*world.scenes().back());
    // The event manager is static and outlives this world, so it is cleared for the next test once
    // the scenes are gone.
    EventManager::Reset();
}

}  // namespace
}  // namespace zb
