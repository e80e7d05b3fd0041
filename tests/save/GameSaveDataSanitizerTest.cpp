/*
 * Checks that damaged save data is brought back into range with a note naming the field, and that
 * sound data comes through untouched. The first test is a table: a case breaks a fresh record,
 * Sanitize repairs it in place, and the case then judges the repaired value and the note. The
 * second test is the counterpart, with values that look unusual but must stay. The limits passed
 * in are what list lengths are judged against.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "src/save/GameSaveDataSanitizer.h"

namespace zb {
namespace {

using Limits = GameSaveDataSanitizer::Limits;

TEST(GameSaveDataSanitizer, OutOfRangeValuesAreBroughtBackAndNamed) {
    // Small limits keep the cases short: three hats or three buildings are already one too many.
    const Limits limits{2, 2, 2, 3, 2};
    struct Case {
        const char* name;
        std::function<void(GameSaveData&)> damage;
        std::function<bool(const GameSaveData&)> fixed;
        const char* note;
    };
    // Numbers go to the nearest allowed bound: 40 keys become 3 and -1 becomes 0. An income may be
    // negative, so minus infinity becomes -kMaxAmount, while a balance of -20 becomes 0. NaN has
    // no nearest bound and becomes 0.
    const Case cases[] = {
        {"negativeLevel", [](auto& d) { d.OverallLevel = -1; }, [](auto& d) { return d.OverallLevel == 0; },
         "OverallLevel"},
        {"levelThatWouldOverflow", [](auto& d) { d.OverallLevel = 2147483647; },
         [](auto& d) { return d.OverallLevel == GameSaveDataSanitizer::kMaxLevel; }, "OverallLevel"},
        {"negativeBalance",
         [](auto& d) {
             d.Currencies = {{CurrencyType::Soft, -20}};
         },
         [](auto& d) { return d.Currencies[0].Amount == 0.0; }, "Currencies[0].Amount: -20"},
        {"negativeTutorial", [](auto& d) { d.TutorialLevel = -5; },
         [](auto& d) { return d.TutorialLevel == 0; }, "TutorialLevel"},
        {"tooManyKeys", [](auto& d) { d.KeysForChests = 40; }, [](auto& d) { return d.KeysForChests == 3; },
         "KeysForChests"},
        {"negativeKeys", [](auto& d) { d.KeysForChests = -1; }, [](auto& d) { return d.KeysForChests == 0; },
         "KeysForChests"},
        {"absurdBalance",
         [](auto& d) {
             d.Currencies = {{CurrencyType::Soft, 1e300}};
         },
         [](auto& d) { return d.Currencies[0].Amount == GameSaveDataSanitizer::kMaxAmount; },
         "Currencies[0].Amount"},
        {"infiniteIncome", [](auto& d) { d.GemsIncomeValuePerMin = -INFINITY; },
         [](auto& d) { return d.GemsIncomeValuePerMin == -GameSaveDataSanitizer::kMaxAmount; },
         "GemsIncomeValuePerMin"},
        {"nanAccumulated", [](auto& d) { d.AccumulatedCoins = NAN; },
         [](auto& d) { return d.AccumulatedCoins == 0.0; }, "AccumulatedCoins"},
        {"iapBalance",
         [](auto& d) {
             // The IAP entry is taken out entirely rather than set to 0, and Hard moves to the
             // front.
             d.Currencies = {{CurrencyType::IAP, 5}, {CurrencyType::Hard, 1}};
         },
         [](auto& d) {
             return d.Currencies == std::vector<CurrencyData>{{CurrencyType::Hard, 1}};
         },
         "CurrencyType"},
        {"listLongerThanCatalogue",
         [](auto& d) {
             d.HatDataSaves = {{0, SkinState::Lock}, {1, SkinState::Lock}, {2, SkinState::Use}};
         },
         [](auto& d) { return d.HatDataSaves.size() == 2; }, "HatDataSaves: 3 entries for 2 skins"},
        {"idOutOfPlace",
         [](auto& d) {
             // The position decides: the entry at index 1 gets id 1, whatever id was saved.
             d.WeaponDataSaves = {{0, SkinState::Use}, {7, SkinState::Lock}};
         },
         [](auto& d) { return d.WeaponDataSaves[1].SkinID == 1; }, "WeaponDataSaves[1].SkinID"},
        {"unknownState",
         [](auto& d) {
             d.WeaponDataSaves = {{0, static_cast<SkinState>(5)}};
         },
         [](auto& d) { return d.WeaponDataSaves[0].SkinState == SkinState::Lock; },
         "WeaponDataSaves[0].SkinState"},
        {"currentSkinMissing",
         [](auto& d) {
             // -3 matches no skin, so the current id comes from the entry marked Use, which is 1,
             // and not from the first entry.
             d.MaterialDataSaves = {{0, SkinState::Unlock}, {1, SkinState::Use}};
             d.CurrentMaterialID = -3;
         },
         [](auto& d) { return d.CurrentMaterialID == 1; }, "CurrentMaterialID"},
        {"tooManyBuildings",
         [](auto& d) {
             d.MetaDataSaves = {{0, 0}, {1, 0}, {2, 0}};
         },
         [](auto& d) { return d.MetaDataSaves.size() == 2; }, "MetaDataSaves"},
        {"unknownBuildingState",
         [](auto& d) {
             d.MetaDataSaves = {{0, 17}};
         },
         [](auto& d) { return d.MetaDataSaves[0].MetaBuildingStateId == 0; },
         "MetaDataSaves[0].MetaBuildingStateId"},
    };
    for (const Case& c : cases) {
        GameSaveData d;
        c.damage(d);
        auto notes = GameSaveDataSanitizer::Sanitize(d, limits);
        EXPECT_TRUE(c.fixed(d)) << c.name;
        // Exactly one note also means that the untouched fields of a default record raise none and
        // that a repair does not set off another.
        ASSERT_EQ(notes.size(), 1u) << c.name;
        EXPECT_NE(notes[0].find(c.note), std::string::npos) << c.name << ": " << notes[0];
    }
}

TEST(GameSaveDataSanitizer, SoundRecordsAndNegativeStartingLevelsAreLeftAlone) {
    GameSaveData d;
    d.TutorialLevel = 2;
    d.StartingLevel = -1;  // normal while still in the tutorial
    d.OverallLevel = 2;
    d.Currencies = {{CurrencyType::Soft, 20}};
    d.WeaponDataSaves = {{0, SkinState::Use}};  // shorter than the catalogue: it grew
    d.HatDataSaves = {{0, SkinState::Lock}, {1, SkinState::Lock}};
    d.MetaDataSaves = {{0, 3}};
    GameSaveData before = d;
    EXPECT_TRUE(GameSaveDataSanitizer::Sanitize(d, Limits{4, 4, 4, 4, 8}).empty());
    // An empty list of notes is not enough: this catches a value changed without one.
    EXPECT_EQ(d, before);
    // Without a catalogue the skin lists are not judged.
    d.WeaponDataSaves.resize(50);
    // Ids follow their positions, so the length of 50 is the only odd thing about the list.
    for (size_t i = 0; i < 50; ++i) d.WeaponDataSaves[i].SkinID = int(i);
    EXPECT_TRUE(GameSaveDataSanitizer::Sanitize(d, Limits{}).empty());
}

}  // namespace
}  // namespace zb
