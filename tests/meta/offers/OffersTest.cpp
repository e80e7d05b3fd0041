/*
 * Plays the try offer, the fortune wheel and the review prompt in the booted game and checks what
 * each leaves in the save, the prefs and the time scale. Videos are only recorded by the channel
 * and end when a test completes them, so the state before and after a video can be checked apart.
 * Set ownership and the prompt's on-off mark live in the prefs, while worn models are read from
 * the hero itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/PickerWheel.h"
#include "src/meta/offers/FortuneWheel.h"
#include "src/meta/offers/ReviewScreen.h"
#include "src/meta/offers/TryScreen.h"
#include "src/meta/packs/SkinSets.h"
#include "src/save/PrefKeys.h"
#include "tests/meta/ShopsBoot.h"

namespace zb::test {
namespace {

struct Offers : ShopsBoot {
    float timeScale() const { return world.time().timeScale; }
    // Counts by title, each match adding 1, so requests from other offers do not disturb a test
    // that watches one kind of video.
    size_t Videos(const std::string& title) const {
        size_t n = 0;
        for (const auto& v : channel.videoRequests()) n += v.title == title;
        return n;
    }
    // Sets only the claimed flags and leaves the skins' own states alone. Flags are never cleared
    // here, so a set listed in unowned counts as unowned only while nothing has claimed it before.
    void OwnAllBut(std::vector<InAppProductIds> unowned) {
        for (const SkinSet& set : SkinSets::All())
            if (std::find(unowned.begin(), unowned.end(), set.product) == unowned.end())
                set.claimed.SetFlag(prefs, true);
    }
};

TEST_F(Offers, WithEverySetOwnedTheTryOfferNeverShows) {
    OwnAllBut({});
    TryScreen& offer = Find<TryScreen>();
    facade().ShowTry();
    EXPECT_FALSE(offer.Opened());
    offer.Open();  // opened anyway: it closes at once, and the game runs on
    EXPECT_FALSE(offer.Opened());
    EXPECT_EQ(offer.curProductIds, 0);
    EXPECT_EQ(timeScale(), 1);
}

TEST_F(Offers, TheTryOfferPausesAndAVideoDressesTheHeroInTheUnownedSetForTheLevel) {
    OwnAllBut({InAppProductIds::goldenpack});
    const SkinSet& golden = *SkinSets::Find(InAppProductIds::goldenpack);
    const int ownWeapon = save().GameSaveData.CurrentWeaponID;
    TryScreen& offer = Find<TryScreen>();
    facade().ShowTry();
    ASSERT_TRUE(offer.Opened());
    EXPECT_EQ(offer.curProductIds, static_cast<int>(InAppProductIds::goldenpack));
    EXPECT_TRUE(offer.goldenpackObj->activeSelf());
    EXPECT_FALSE(offer.hypepackObj->activeSelf());
    EXPECT_EQ(timeScale(), 0);

    offer.ProcessPurchase();
    Frames(30);
    EXPECT_EQ(timeScale(), 0) << "still paused while the video plays";
    ASSERT_TRUE(channel.CompleteLastVideo());
    EXPECT_FALSE(offer.Opened());
    // The models on the hero change while the saved weapon id and the Lock state stay, which is
    // what makes this a trial.
    EXPECT_EQ(WornWeapons(), std::set<int>{golden.weapon});
    EXPECT_EQ(save().GameSaveData.CurrentWeaponID, ownWeapon) << "tried on, not bought";
    EXPECT_EQ(StateOf(SkinType::Weapon, golden.weapon), SkinState::Lock);
    Seconds(1.2f);
    EXPECT_EQ(timeScale(), 0) << "the pause holds 1.5 s of real time after the video";
    Seconds(0.5f);
    EXPECT_EQ(timeScale(), 1);

    // A second video reported late finds the offer closed and dresses nobody again.
    offer.ProcessPurchase();
    ASSERT_TRUE(channel.CompleteLastVideo());
    EXPECT_EQ(timeScale(), 1);
}

TEST_F(Offers, TheFirstWheelSpinIsFreeAndEveryLaterOneNeedsAVideo) {
    FortuneWheel& wheel = Find<FortuneWheel>();
    wheel.Open();
    wheel.OnSpinPressed();
    EXPECT_EQ(Videos(FortuneWheel::SpinVideo), 0u);
    ASSERT_TRUE(wheel._pickerWheel->spinning());
    EXPECT_FALSE(wheel._spinButton->interactable);
    ASSERT_TRUE(RunUntil([&] { return !wheel._pickerWheel->spinning(); }, 6));
    // lastPiece() is an index into pieces; the piece's value is the material id that the save must
    // now hold.
    const int won = wheel._pickerWheel->pieces[size_t(wheel._pickerWheel->lastPiece())].value;
    EXPECT_EQ(save().GameSaveData.CurrentMaterialID, won);
    EXPECT_EQ(StateOf(SkinType::Material, won), SkinState::Use) << "the colour won is owned";
    EXPECT_TRUE(wheel._spinButton->interactable);

    // Two rounds, so a paid spin is shown not to make the next one free: the request count goes 0,
    // 1, 2.
    for (int spin = 0; spin < 2; ++spin) {
        wheel.OnSpinPressed();
        EXPECT_FALSE(wheel._pickerWheel->spinning()) << "waits for its video";
        EXPECT_EQ(Videos(FortuneWheel::SpinVideo), size_t(spin + 1));
        ASSERT_TRUE(channel.CompleteLastVideo());
        EXPECT_TRUE(wheel._pickerWheel->spinning());
        ASSERT_TRUE(RunUntil([&] { return !wheel._pickerWheel->spinning(); }, 6));
    }
}

class ReviewMarks : public Offers, public ::testing::WithParamInterface<bool> {};

TEST_P(ReviewMarks, ThePromptShowsAtTheSecondLevelUntilEitherMarkIsGiven) {
    ReviewScreen& review = Find<ReviewScreen>();
    EXPECT_FALSE(review.Opened()) << "not at the first level";
    EXPECT_EQ(PrefKeys::IsEnableToShow.Get(prefs), 1);
    // Counts from before the load, so an earlier LevelLoaded cannot satisfy the wait. A failed
    // assert here leaves only the lambda, not the test.
    auto loadLevel = [&] {
        const int loads = Count(EventName::LevelLoaded);
        contentLoader->LoadNextLevel();
        ASSERT_TRUE(RunUntil([&] { return Count(EventName::LevelLoaded) == loads + 1; }, 10));
    };
    // Without this step the load would bring the first level again, where the prompt stays closed.
    save().IncreaseLevel();
    loadLevel();
    ASSERT_TRUE(review.Opened());
    if (GetParam())
        review.SetGoodMark();
    else
        review.SetBadMark();
    EXPECT_FALSE(review.Opened());
    EXPECT_EQ(PrefKeys::IsEnableToShow.Get(prefs), 0);
    EXPECT_EQ(log.Contains("AskReview requested"), GetParam()) << "only a good mark asks the store";
    loadLevel();  // the same level again
    EXPECT_FALSE(review.Opened());
}

INSTANTIATE_TEST_SUITE_P(Marks, ReviewMarks, ::testing::Bool(), [](const auto& info) {
    return info.param ? std::string("Good") : std::string("Bad");
});

}  // namespace
}  // namespace zb::test
