/*
 * Tests the loading of the town's lot table from JSON. The shipped file is checked for sensible
 * progression, a small built table for field reading and lookup by id, and a set of faulty tables
 * for refusal. Load takes a path and Parse takes text plus the name to use in errors; both take
 * the number of lots the town has and fill an error string on refusal.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "src/meta/town/MetaConfig.h"

namespace zb {
namespace {

const std::filesystem::path kData = ZB_SOURCE_DATA;

// The extra text goes in just before the closing brace, so it must begin with a comma. Fault cases
// use it to repeat a key, giving for instance gemsIncomePerMin 0.5 and then -1, and rely on the
// second value getting the table refused.
std::string Lot(int id, const std::string& extra = "") {
    return "{\"id\": " + std::to_string(id) +
           ", \"priceInCoins\": 100, \"priceInGems\": 5, \"coinsIncomePerMin\": 10, \"gemsIncomePerMin\": "
           "0.5" +
           extra + "}";
}

TEST(MetaConfig, TheShippedTableHasEveryLotAffordableInTurn) {
    std::string error;
    auto config = MetaConfig::Load(kData / "catalogues/town.json", 8, error);
    ASSERT_TRUE(config) << error;
    ASSERT_EQ(config->BuildingSettingsArray2().size(), 8u);
    // Each lot costs more and pays more than the one before it.
    for (int id = 1; id < 8; ++id) {
        const auto* a = config->GetBuildingSettingsByID(id - 1);
        const auto* b = config->GetBuildingSettingsByID(id);
        // Fatal, because both pointers are dereferenced next and a missing id yields null.
        ASSERT_TRUE(a && b);
        // The price must rise strictly from lot to lot, while the coin income below may stay
        // level. Gem prices and gem income are not compared.
        EXPECT_GT(b->PriceInCoins(), a->PriceInCoins()) << id;
        EXPECT_GE(b->CoinsIncomePerMin(), a->CoinsIncomePerMin()) << id;
    }
}

TEST(MetaConfig, ReadsTheFieldsAndLooksLotsUpById) {
    std::string error;
    auto config =
        MetaConfig::Parse("{\"buildingSettings\": [" + Lot(0) + "," + Lot(1) + "]}", "town.json", 2, error);
    ASSERT_TRUE(config) << error;
    const auto* lot = config->GetBuildingSettingsByID(1);
    ASSERT_NE(lot, nullptr);
    EXPECT_EQ(lot->ID(), 1);
    EXPECT_EQ(lot->PriceInCoins(), 100);
    EXPECT_EQ(lot->PriceInGems(), 5);
    EXPECT_EQ(lot->CoinsIncomePerMin(), 10);
    EXPECT_EQ(lot->GemsIncomePerMin(), 0.5);
    // Ids 0 and 1 exist, so 2 is the first one past the end and must give null, not a neighbouring
    // lot.
    EXPECT_EQ(config->GetBuildingSettingsByID(2), nullptr);
}

struct BadTable {
    const char* name;
    friend void PrintTo(const BadTable& c, std::ostream* os) { *os << c.name; }
    std::string json;
    // The town size passed to Parse. It matches the table's length except where the mismatch is
    // the fault, as with one lot in a town of 8.
    int lots;
    const char* field;  ///< what the error must name
};

class MetaConfigFaults : public ::testing::TestWithParam<BadTable> {};

// The error must contain both the file name and the expected text, in either order, so whoever
// edits the table can find the faulty entry.
TEST_P(MetaConfigFaults, AreRefusedWithTheFileAndField) {
    std::string error;
    EXPECT_FALSE(MetaConfig::Parse(GetParam().json, "town.json", GetParam().lots, error));
    EXPECT_NE(error.find("town.json"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().field), std::string::npos) << error;
}

// Ids must equal positions. In IdsOutOfOrder both lots are misplaced, and the error names index 0,
// where id 1 was found first.
INSTANTIATE_TEST_SUITE_P(
    Table, MetaConfigFaults,
    ::testing::Values(
        BadTable{"NotJson", "{", 1, "not a JSON object"},
        BadTable{"NoList", "{}", 1, "buildingSettings: missing"},
        BadTable{"MissingPrice",
                 "{\"buildingSettings\": [{\"id\": 0, \"priceInGems\": 1, \"coinsIncomePerMin\": 1, "
                 "\"gemsIncomePerMin\": 1}]}",
                 1, "buildingSettings[0].priceInCoins"},
        BadTable{"NegativeIncome", "{\"buildingSettings\": [" + Lot(0, ", \"gemsIncomePerMin\": -1") + "]}",
                 1, "gemsIncomePerMin"},
        BadTable{"TextPrice", "{\"buildingSettings\": [" + Lot(0, ", \"priceInGems\": \"5\"") + "]}", 1,
                 "priceInGems"},
        BadTable{"IdsOutOfOrder", "{\"buildingSettings\": [" + Lot(1) + "," + Lot(0) + "]}", 2,
                 "buildingSettings[0].id"},
        BadTable{"FewerLotsThanTheTown", "{\"buildingSettings\": [" + Lot(0) + "]}", 8, "town of 8 lots"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zb
