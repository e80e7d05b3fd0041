#include "tests/meta/town/TownFixture.h"

namespace zb::test {
namespace {

struct TownIncome : TownBoot {
    void SetUp() override { UseRoundPrices(); }
    /// Lot 0 built in its video variant: 60 coins a minute, one coin a tick.
    void BootEarning() {
        BootAt(4);
        OpenAndSelect(0);
        town().BuyMetaBuildingButton(MetaBuildingState::BuildingForAd);
        world.time().maximumDeltaTime = 2.0f;
        town().accumulationTime = 0;
        save().ClaimAccumulatedIncome();
    }
};

struct Steps {
    const char* name;
    friend void PrintTo(const Steps& c, std::ostream* os) { *os << c.name; }
    float step;
    float timeScale;
    std::vector<double> coinsAfterEachFrame;
};

class TownTicks : public TownIncome, public ::testing::WithParamInterface<Steps> {};

TEST_P(TownTicks, OneSixtiethOfTheIncomePerPeriodAndTheRestOfAPeriodIsDropped) {
    BootEarning();
    world.time().timeScale = GetParam().timeScale;
    std::vector<double> seen;
    for (size_t i = 0; i < GetParam().coinsAfterEachFrame.size(); ++i) {
        loop.Run(1, GetParam().step);
        seen.push_back(record().AccumulatedCoins);
    }
    world.time().timeScale = 1;
    EXPECT_EQ(seen, GetParam().coinsAfterEachFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, TownTicks,
    ::testing::Values(Steps{"QuarterSeconds", 0.25f, 1, {0, 0, 0, 1, 1, 1, 1, 2}},
                      // The fourth step reaches 1.2 s: a tick, and the extra 0.2 s is lost.
                      Steps{"ThreeTenths", 0.3f, 1, {0, 0, 0, 1, 1, 1, 1, 2}},
                      Steps{"OneLongFrame", 1.7f, 1, {1, 2}}, Steps{"Paused", 0.25f, 0, {0, 0, 0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TownIncome, TheTickKeepsTheIncomeInMemoryUntilTheNextSave) {
    BootEarning();
    const double before = OnDisk().AccumulatedCoins;
    Seconds(3);
    EXPECT_GE(record().AccumulatedCoins, 2);
    // Nothing was written for the ticks; a flush (pause, quit) writes them.
    EXPECT_EQ(SerializationManager(saveSettings).LoadGameData().AccumulatedCoins, before);
    EXPECT_EQ(OnDisk().AccumulatedCoins, record().AccumulatedCoins);
}

TEST_F(TownIncome, AClaimPaysAndZeroesInOneSaveSoACrashAfterItCannotPayTwice) {
    BootEarning();
    const double coins = Coins();
    save().AccrueTownIncome(25.4, 0);
    screen().UpdateAccumulatedReward();
    EXPECT_EQ(screen()._accumulatedCoins->text, "25");
    screen().ClaimAccumulatedReward();
    EXPECT_DOUBLE_EQ(Coins(), coins + 25.4);
    EXPECT_EQ(CoinsInFlight(), 3u);
    EXPECT_EQ(GemsInFlight(), 0u);
    EXPECT_EQ(screen()._accumulatedCoins->text, "0");
    // The file after the claim's one write: paid, and nothing left to claim again.
    const GameSaveData disk = OnDisk();
    EXPECT_DOUBLE_EQ(disk.Currencies.at(0).Amount, coins + 25.4);
    EXPECT_EQ(disk.AccumulatedCoins, 0);
}

TEST_F(TownIncome, TheDoubleClaimPaysTwiceAfterItsVideo) {
    BootEarning();
    const double coins = Coins();
    save().AccrueTownIncome(12, 0);
    screen().ClaimAccumulatedDoubleReward();
    EXPECT_EQ(Coins(), coins);  // not before the video
    ASSERT_TRUE(channel.CompleteLastVideo());
    EXPECT_EQ(Coins(), coins + 24);
    EXPECT_EQ(CoinsInFlight(), 3u);
    EXPECT_EQ(record().AccumulatedCoins, 0);
}

}  // namespace
}  // namespace zb::test
