/*
 * Tests the offer that gives the next town lot for a video. A table of cases checks when it may
 * open, by level, video readiness and lots left, and one full run follows it from level load
 * through the video to the built lot. Both use the shipped prices, since nothing here is paid for
 * in coins or gems.
 */
#include "tests/meta/town/TownFixture.h"

namespace zb::test {
namespace {

struct Offer {
    const char* name;
    friend void PrintTo(const Offer& c, std::ostream* os) { *os << c.name; }
    int level;
    // Id of the next lot to build. Lots run from 0 to 7, so 8 means that none is left.
    int nextLot;
    bool videoReady;
    bool shows;
};

class TownOffer : public TownBoot, public ::testing::WithParamInterface<Offer> {};

TEST_P(TownOffer, OpensOnLevelsEightElevenFourteenWithAVideoAndALotLeft) {
    channel.SetVideoReady("dj_mfzs", GetParam().videoReady);
    BootAt(GetParam().level);
    // Set after the boot, because the save that BootAt writes lists no built lots.
    town().SetTutorialMetaBuildingId(GetParam().nextLot);
    EXPECT_EQ(town().CheckCanShowMetaGet(), GetParam().shows);
    // The offer tries to open after every level load.
    offer().Close();
    // The boot may already have opened the offer, so it is closed first and the result below comes
    // from this Open call alone.
    events.clear();
    offer().Open();
    EXPECT_EQ(offer().Opened(), GetParam().shows);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, TownOffer,
    ::testing::Values(Offer{"Level7", 7, 0, true, false}, Offer{"Level8", 8, 0, true, true},
                      Offer{"Level9", 9, 0, true, false}, Offer{"Level10", 10, 0, true, false},
                      Offer{"Level11", 11, 3, true, true}, Offer{"Level14", 14, 7, true, true},
                      Offer{"NoVideo", 8, 0, false, false}, Offer{"AllLotsBuilt", 11, 8, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TownBoot, TheOfferShowsAfterTheLoadAndItsVideoBuildsTheNextLotInTheTown) {
    BootAt(8);
    ASSERT_TRUE(RunUntil([this] { return offer().Opened(); }, 2));
    EXPECT_TRUE(offer().icon->sprite().valid());  // the next lot's video variant
    // The way out is held back at first and appears about three seconds after the offer, hence the
    // wait of 3.1.
    EXPECT_FALSE(offer().closeBtn->activeSelf());
    Seconds(3.1f);
    EXPECT_TRUE(offer().closeBtn->activeSelf());
    offer().buyButton->Press();
    ASSERT_TRUE(channel.CompleteLastVideo());
    Frames(2);
    EXPECT_FALSE(offer().Opened());
    EXPECT_TRUE(screen().Opened());
    EXPECT_EQ(save().GetMetaBuildingStateId(0), int(MetaBuildingState::BuildingForAd));
    EXPECT_EQ(town().TutorialMetaBuildingId(), 1);
}

}  // namespace
}  // namespace zb::test
