/*
 * Loads the shipped catalogues and checks both the loader and the data: counts, ids, prices and
 * how rewards grow. The loader gives back nothing on bad input and puts the reason into an error
 * string that names the file and the field. The fixture's skins go into a ShopService, which
 * answers lookups over all shop skins and over those sold for coins. The error tests feed the
 * parser edited or hand-written JSON, so they need no broken files on disk.
 */
#include <gtest/gtest.h>

#include <set>

#include "src/save/CatalogueLoader.h"
#include "src/save/ShopService.h"
#include "tests/engine/prefs/TestDir.h"

namespace zb {
namespace {

// The tests read the real data, so a change to the counts or prices in these JSON files can fail
// them.
const std::filesystem::path kData = ZB_SOURCE_DATA;

struct Catalogues : ::testing::Test {
    std::string error;
    SkinCatalogue skins;
    void SetUp() override {
        auto s = CatalogueLoader::LoadSkins(kData / "catalogues/skins.json", error);
        ASSERT_TRUE(s) << error;
        skins = *s;
    }
};

TEST_F(Catalogues, SkinsCoverEveryIdThePacksAndTheWheelUse) {
    // The sets below use weapon ids up to 14, so 15 entries, numbered from 0, are the least that
    // covers them.
    EXPECT_GE(skins.WeaponData.size(), 15u);
    EXPECT_EQ(skins.BodyFormData.size(), 6u);
    EXPECT_EQ(skins.HatData.size(), 6u);
    EXPECT_EQ(skins.MaterialData.size(), 16u);
    ASSERT_EQ(skins.WheelMaterialData.size(), 5u);
    // Wheel materials go on from the 16 shop materials (ids 0 to 15) and take 16 to 20.
    EXPECT_EQ(skins.WheelMaterialData.front().ID, 16);
    EXPECT_EQ(skins.WheelMaterialData.back().ID, 20);
    // The skin sets: weapon, body form, hat, material.
    const int sets[4][4] = {{9, 3, 0, 14}, {10, 2, 4, 13}, {6, 3, 2, 15}, {14, 5, 5, 5}};
    ShopService shop(skins);
    // The column number is the skin type: {9, 3, 0, 14} looks up weapon 9, body form 3, hat 0 and
    // material 14.
    for (auto& set : sets)
        for (int t = 0; t < 4; ++t)
            EXPECT_TRUE(shop.GetDataByTypeAndID(SkinType(t), set[t])) << t << " " << set[t];
}

TEST_F(Catalogues, EverySkinIsSoldOnceForCoinsOrGemsAtASensiblePrice) {
    ShopService shop(skins);
    // Ids start again at 0 within a type, so a skin is identified by type and id together.
    std::set<std::pair<int, int>> coin, gem;
    for (int t = 0; t < 4; ++t)
        for (const SkinData& s : *shop.GetBaseDataByType(SkinType(t))) coin.insert({t, s.ID});
    for (const SkinData& s : shop.PremiumSkinData) {
        gem.insert({int(s.SkinType), s.ID});
        EXPECT_GT(s.Price, 0) << s.Title;
        EXPECT_LE(s.Price, 500) << s.Title << ": gem prices stay within a few videos' worth";
    }
    for (int t = 0; t < 4; ++t) {
        const auto& list = *shop.GetDataByType(SkinType(t));
        double lastCoinPrice = -1;
        for (const SkinData& s : list) {
            bool forCoins = coin.count({t, s.ID}) > 0, forGems = gem.count({t, s.ID}) > 0;
            // The two flags must differ: a skin in both lists fails, and so does one in neither.
            EXPECT_NE(forCoins, forGems) << "type " << t << " id " << s.ID;
            // Gem skins are passed over without touching lastCoinPrice, so they may sit between
            // coin skins. Equal prices in a row are allowed, and skin 0 is left out of the order.
            if (forCoins && s.ID > 0) {
                EXPECT_GE(s.Price, lastCoinPrice) << s.Title << ": coin prices rise along the shop";
                lastCoinPrice = s.Price;
            }
        }
    }
    EXPECT_EQ(shop.WeaponData[0].Price, 0);  // worn at the start
}

TEST_F(Catalogues, LookupsAnswerNothingForMissingIds) {
    ShopService shop(skins);
    EXPECT_EQ(shop.GetDataByTypeAndID(SkinType::Hat, 6), nullptr);
    EXPECT_EQ(shop.GetDataByTypeAndID(SkinType::Material, 16),
              nullptr);  // wheel materials are not shop skins
    EXPECT_EQ(shop.GetDataByType(SkinType(5)), nullptr);
    EXPECT_EQ(shop.GetBaseDataByType(SkinType(5)), nullptr);
    ASSERT_NE(shop.GetBaseDataByTypeAndID(SkinType::Weapon, 1), nullptr);
    EXPECT_EQ(shop.GetBaseDataByTypeAndID(SkinType::Weapon, 9), nullptr);  // a gem skin
}

TEST(UpgradeTables, RowsAndLookups) {
    std::string error;
    auto t = CatalogueLoader::LoadUpgrades(kData / "catalogues/upgrades.json", error);
    ASSERT_TRUE(t) << error;
    for (const UpgradeData* u : {&t->upgradeHpData, &t->upgradeAttackData, &t->upgradeSpeedData}) {
        ASSERT_GE(u->datas.size(), 10u);
        EXPECT_EQ(u->datas.front().level, 1);  // levels start at 1
        for (size_t i = 1; i < u->datas.size(); ++i) {
            EXPECT_GT(u->datas[i].coinNum, u->datas[i - 1].coinNum);
            EXPECT_GT(u->datas[i].num, u->datas[i - 1].num);
        }
    }
    const UpgradeData& hp = t->upgradeHpData;
    // Addresses are compared, so GetData must hand out the table's own row: level 2 is at index 1.
    // A level outside the table, too low or too high, gets the last row.
    EXPECT_EQ(&hp.GetData(2), &hp.datas[1]);
    EXPECT_EQ(&hp.GetData(0), &hp.datas.back());
    EXPECT_EQ(&hp.GetData(1000), &hp.datas.back());
    EXPECT_EQ(hp.GetData(3).dataType, DataType::HP);
    // The capture has to exist before the lookup, which on an empty table answers with a row
    // costing 0 and logs an error.
    test::LogCapture log;
    EXPECT_EQ(UpgradeData{}.GetData(1).coinNum, 0);
    EXPECT_TRUE(log.Contains("empty", LogLevel::Error));
}

TEST(RewardLists, DailyAndChestRewards) {
    std::string error;
    auto r = CatalogueLoader::LoadRewards(kData / "catalogues/rewards.json", error);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->dailyRewardsDataBase.size(), 7u);
    for (const auto& d : r->dailyRewardsDataBase) EXPECT_EQ(d.GetGameRewardType(), GameRewardType::Currency);
    ASSERT_EQ(r->dailyRewardsDataSpecial.size(), 3u);
    EXPECT_EQ(r->dailyRewardsDataSpecial[0].GetGameRewardType(), GameRewardType::Skin);
    EXPECT_EQ(SkinRewardData{}.GetGameRewardType(), GameRewardType::Skin);
    // Each tier pays more than the one before, and the best prize more than any tier.
    auto most = [](const std::vector<ChestRewardData>& v) {
        // Looks at Soft amounts only, so a large prize in another currency is not compared with
        // coins; a list without Soft gives 0.
        double m = 0;
        for (auto& c : v)
            if (c.CurrencyType == CurrencyType::Soft) m = std::max(m, c.Amount);
        return m;
    };
    EXPECT_LT(most(r->tierOneAwards), most(r->tierTwoAwards));
    EXPECT_LT(most(r->tierTwoAwards), most(r->tierThreeAwards));
    EXPECT_LT(most(r->tierThreeAwards), most(r->bestPrizeAwards));
    EXPECT_FALSE(r->bestPrizeSkinTypes.empty());

    auto shop = CatalogueLoader::LoadShopData(kData / "catalogues/shop.json", error);
    ASSERT_TRUE(shop) << error;
    EXPECT_FALSE(shop->GemInactiveIcon.empty());

    // Only the first daily row sets gameRewardType, and it must come out as Skin although the row
    // holds a currency and an amount. The seven daily and three special entries match the counts
    // in the shipped file.
    auto custom = CatalogueLoader::ParseRewards(
        R"({"dailyRewardsDataBase":[)"
        R"({"CurrencyType":0,"Amount":1,"Icon":"","Title":"","gameRewardType":1},)"
        R"({"CurrencyType":0,"Amount":1,"Icon":"","Title":""},{"CurrencyType":0,"Amount":1,"Icon":"","Title":""},)"
        R"({"CurrencyType":0,"Amount":1,"Icon":"","Title":""},{"CurrencyType":0,"Amount":1,"Icon":"","Title":""},)"
        R"({"CurrencyType":0,"Amount":1,"Icon":"","Title":""},{"CurrencyType":0,"Amount":1,"Icon":"","Title":""}],)"
        R"("dailyRewardsDataSpecial":[{"SkinType":0},{"SkinType":1},{"SkinType":2}],)"
        R"("tierOneAwards":[{"Icon":"","Title":"","Amount":1,"CurrencyType":0}],)"
        R"("tierTwoAwards":[{"Icon":"","Title":"","Amount":1,"CurrencyType":0}],)"
        R"("tierThreeAwards":[{"Icon":"","Title":"","Amount":1,"CurrencyType":0}],)"
        R"("BestPrizeAwards":[{"Icon":"","Title":"","Amount":1,"CurrencyType":1}],"bestPrizeSkinTypes":[]})",
        "rewards.json", error);
    ASSERT_TRUE(custom) << error;
    EXPECT_EQ(custom->dailyRewardsDataBase[0].GetGameRewardType(), GameRewardType::Skin);  // the data says so
}

TEST(CatalogueErrors, NameTheFileAndTheField) {
    const std::string good = test::ReadText(kData / "catalogues/skins.json");
    struct Case {
        std::string from, to, expected;
    };
    // An id must equal its position, so the entry at index 1 may only have id 1. A renamed Title
    // counts as missing, and the base list may neither name an unknown skin nor repeat one.
    const Case cases[] = {
        {R"("ID": 1, "Price": 500)", R"("ID": 2, "Price": 500)", "skins.json: WeaponData[1].ID: expected 1"},
        {R"("Price": 500)", R"("Price": -5)", "skins.json: WeaponData[1].Price: value -5"},
        {R"("Title": "Bat")", R"("Name": "Bat")", "skins.json: WeaponData[0].Title: missing"},
        {R"("BaseWeaponData": [0,)", R"("BaseWeaponData": [40,)",
         "skins.json: BaseWeaponData[0]: no skin with id 40"},
        {R"({"SkinType": 0, "ID": 6})", R"({"SkinType": 7, "ID": 6})",
         "skins.json: PremiumSkinData[0].SkinType"},
        {R"("WeaponData": [)", R"("WeaponData": {)", "skins.json: does not parse"},
        {R"("BaseWeaponData": [0,)", R"("BaseWeaponData": [0, 0,)",
         "skins.json: BaseWeaponData[1]: skin 0 is listed twice"},
    };
    for (const Case& c : cases) {
        std::string text = good;
        auto at = text.find(c.from);
        // If the catalogue no longer holds the text to edit, the test stops here; replacing at
        // npos would throw.
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, c.from.size(), c.to);
        std::string error;
        EXPECT_FALSE(CatalogueLoader::ParseSkins(text, "skins.json", error)) << c.expected;
        // rfind from position 0 tests for a prefix, so a case may give just the start of the
        // message.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
    }
    std::string error;
    EXPECT_FALSE(CatalogueLoader::LoadSkins(kData / "catalogues/none.json", error));
    EXPECT_NE(error.find("none.json: missing"), std::string::npos);
    EXPECT_FALSE(CatalogueLoader::ParseUpgrades(
        R"({"upgradeHpData":[],"upgradeAttackData":[],"upgradeSpeedData":[]})", "upgrades.json", error));
    EXPECT_EQ(error, "upgrades.json: upgradeHpData: needs at least one row");
    // The second row says level 3 where 2 is due. All three tables have the same gap, and the
    // message names the first.
    const std::string rows = R"([{"level":1,"num":1,"coinNum":0},{"level":3,"num":1.2,"coinNum":200}])";
    EXPECT_FALSE(CatalogueLoader::ParseUpgrades(R"({"upgradeHpData":)" + rows + R"(,"upgradeAttackData":)" +
                                                    rows + R"(,"upgradeSpeedData":)" + rows + "}",
                                                "upgrades.json", error));
    EXPECT_EQ(error, "upgrades.json: upgradeHpData[1].level: expected 2 (levels run from 1 without a gap)");
}

}  // namespace
}  // namespace zb
