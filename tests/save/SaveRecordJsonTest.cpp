/*
 * Checks the text form of the save records in both directions: the exact output, a lossless
 * return, and what the reader does with incomplete or wrong input. The reader has two levels of
 * failure: text that is not a single object gives no record and an error, while a faulty field
 * keeps its default and adds a note that names it. The reusable writer is held to the same output
 * as the one-off Write.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "src/save/GameSaveDataWriter.h"
#include "src/save/SaveRecordJson.h"

namespace zb {
namespace {

// A record with awkward values: Hard stored before Soft, an amount that a 32-bit float could not
// hold, a fraction, a large power of ten and a negative total. The lists have different lengths,
// so a mix-up between them would show.
GameSaveData Sample() {
    GameSaveData d;
    d.TutorialLevel = 3;
    d.StartingLevel = 1;
    d.OverallLevel = 4;
    d.Currencies = {{CurrencyType::Hard, 2.5}, {CurrencyType::Soft, 16777217.0}};
    d.KeysForChests = 2;
    d.WeaponDataSaves = {{0, SkinState::Unlock}, {1, SkinState::Use}};
    d.BodyFormDataSaves = {{0, SkinState::Use}};
    d.HatDataSaves = {{0, SkinState::Lock}};
    d.MaterialDataSaves = {{0, SkinState::Use}, {1, SkinState::Lock}};
    d.CurrentWeaponID = 1;
    d.MetaDataSaves = {{0, 1}, {1, 0}};
    d.CoinsIncomeValuePerMin = 0.1;
    d.GemsIncomeValuePerMin = 1e15;
    d.AccumulatedCoins = -3.0;
    d.AccumulatedGems = 0.0;
    return d;
}

TEST(SaveRecordJson, WritesCompactKeysInFieldOrderWithEnumerationsAsNumbers) {
    // The text is compared whole because key order and number style are part of the format: whole
    // amounts keep a ".0", 1e15 is written as 1e+15, and the wallet keeps its stored order.
    EXPECT_EQ(
        SaveRecordJson::Write(Sample()),
        R"({"TutorialLevel":3,"StartingLevel":1,"OverallLevel":4,)"
        R"("Currencies":[{"CurrencyType":1,"Amount":2.5},{"CurrencyType":0,"Amount":16777217.0}],)"
        R"("KeysForChests":2,)"
        R"("WeaponDataSaves":[{"SkinID":0,"SkinState":1},{"SkinID":1,"SkinState":2}],)"
        R"("BodyFormDataSaves":[{"SkinID":0,"SkinState":2}],)"
        R"("HatDataSaves":[{"SkinID":0,"SkinState":0}],)"
        R"("MaterialDataSaves":[{"SkinID":0,"SkinState":2},{"SkinID":1,"SkinState":0}],)"
        R"("CurrentWeaponID":1,"CurrentBodyFormID":0,"CurrentHatID":0,"CurrentMaterialID":0,)"
        R"("MetaDataSaves":[{"MetaBuildingId":0,"MetaBuildingStateId":1},{"MetaBuildingId":1,"MetaBuildingStateId":0}],)"
        R"("CoinsIncomeValuePerMin":0.1,"GemsIncomeValuePerMin":1e+15,"AccumulatedCoins":-3.0,"AccumulatedGems":0.0})");
    EXPECT_EQ(SaveRecordJson::Write(SettingsSaveData{}),
              R"({"SoundEnabled":true,"MusicEnabled":true,"VibrationsEnabled":false})");
}

TEST(SaveRecordJson, WhatIsWrittenReadsBackTheSame) {
    std::string error;
    std::vector<std::string> notes;
    auto back = SaveRecordJson::ReadGameSaveData(SaveRecordJson::Write(Sample()), error, notes);
    ASSERT_TRUE(back) << error;
    // Amounts must survive exactly, 16777217.0 included, so neither direction may pass through a
    // float.
    EXPECT_EQ(*back, Sample());
    EXPECT_TRUE(notes.empty());
}

TEST(SaveRecordJson, AnEmptyObjectIsTheDefaultsAndUnknownKeysAreIgnored) {
    std::string error;
    std::vector<std::string> notes;
    EXPECT_EQ(SaveRecordJson::ReadGameSaveData("{}", error, notes), GameSaveData{});
    // The level and the wallet are the progress: their absence is a repair to report.
    EXPECT_EQ(notes, (std::vector<std::string>{"OverallLevel: missing; the default is used",
                                               "Currencies: missing; the default is used"}));
    notes.clear();
    EXPECT_EQ(SaveRecordJson::ReadSettingsSaveData("{}", error, notes), SettingsSaveData{});

    // Any key order; a key the record lacks disappears at the next write.
    auto d = SaveRecordJson::ReadGameSaveData(
        R"({"Version":7,"OverallLevel":5,"TutorialLevel":3,"Extra":{"a":[1]},"Currencies":[]})", error,
        notes);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->OverallLevel, 5);
    EXPECT_EQ(d->TutorialLevel, 3);
    // Unknown keys are not carried along: what the reader ignored is gone once the record is
    // written again.
    EXPECT_EQ(SaveRecordJson::Write(*d).find("Version"), std::string::npos);
    EXPECT_TRUE(notes.empty());

    auto s = SaveRecordJson::ReadSettingsSaveData(R"({"VibrationsEnabled":true,"SoundEnabled":false})", error,
                                                  notes);
    ASSERT_TRUE(s);
    // MusicEnabled is absent from the text and keeps its default, true; the other two take the
    // values given, whatever their order.
    EXPECT_EQ(*s, (SettingsSaveData{{}, false, true, true}));
}

TEST(SaveRecordJson, FieldsOfTheWrongKindKeepTheirDefaultsAndAreNamed) {
    // A text with one faulty field and the part of the note that must name the field and the
    // fault.
    struct Case {
        const char* json;
        const char* note;
    };
    // List entries are named by index, as in Currencies[0].Amount. Currency 2 is refused although
    // it is a number, because it has no place in the wallet, and 9999999999 because it exceeds 32
    // bits.
    const Case cases[] = {
        {R"({"OverallLevel":"5"})", "OverallLevel: expected an integer"},
        {R"({"OverallLevel":9999999999})", "OverallLevel: out of range"},
        {R"({"KeysForChests":1.5})", "KeysForChests: not a 32-bit integer"},
        {R"({"Currencies":{"CurrencyType":0}})", "Currencies: expected a list"},
        {R"({"Currencies":[5]})", "Currencies[0]: expected an object"},
        {R"({"Currencies":[{"CurrencyType":2,"Amount":5}]})",
         "Currencies[0].CurrencyType: no stored currency"},
        {R"({"Currencies":[{"CurrencyType":0,"Amount":"lots"}]})", "Currencies[0].Amount: expected a number"},
        {R"({"WeaponDataSaves":[{"SkinID":0,"SkinState":9}]})",
         "WeaponDataSaves[0].SkinState: unknown state"},
        {R"({"AccumulatedGems":null})", "AccumulatedGems: expected a number"},
    };
    for (const Case& c : cases) {
        std::string error;
        std::vector<std::string> notes;
        auto d = SaveRecordJson::ReadGameSaveData(c.json, error, notes);
        // One bad field never costs the whole record, so a result is required even here.
        ASSERT_TRUE(d) << c.json;
        // Besides the note for a missing level or wallet.
        EXPECT_EQ(std::count_if(notes.begin(), notes.end(),
                                [&](const std::string& n) { return n.find(c.note) != std::string::npos; }),
                  1)
            << c.json;
    }
    std::string error;
    std::vector<std::string> notes;
    auto s = SaveRecordJson::ReadSettingsSaveData(R"({"SoundEnabled":0})", error, notes);
    ASSERT_TRUE(s);
    // The number 0 is not taken as false; the field keeps its default, true.
    EXPECT_TRUE(s->SoundEnabled);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("SoundEnabled"), std::string::npos);
}

TEST(GameSaveDataWriter, ReusedDocumentWritesWhatAFreshOneWould) {
    // The same writer is kept across all changes, so anything left over from an earlier record
    // would show up in a later text.
    GameSaveDataWriter writer;
    GameSaveData d = Sample();
    // Applied one after another to the same record. They cover the ways a kept document can go
    // stale: no change, a changed value, a list that grows, one that is emptied, a full reset and
    // a refill.
    const std::vector<std::function<void(GameSaveData&)>> changes = {
        [](auto&) {},
        [](auto& x) { x.Currencies[1].Amount += 1; },
        [](auto& x) {
            x.Currencies.push_back({CurrencyType::Soft, 7});
        },  // a list grows
        [](auto& x) { x.WeaponDataSaves[0].SkinState = SkinState::Use; },
        [](auto& x) {
            x.OverallLevel = -1;
            x.AccumulatedGems = 0.25;
            x.CurrentHatID = 4;
        },
        [](auto& x) { x.MetaDataSaves[1].MetaBuildingStateId = 3; },
        [](auto& x) { x.MaterialDataSaves.clear(); },
        [](auto& x) { x = GameSaveData{}; },
        [](auto& x) { x = Sample(); },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        changes[i](d);
        // Write starts from nothing each time, which makes it the reference for the reused
        // document.
        EXPECT_EQ(writer.Write(d), SaveRecordJson::Write(d)) << "change " << i;
    }
}

TEST(SaveRecordJson, TextThatIsNotOneObjectIsRefused) {
    // Empty text, other kinds of value, a cut-off object and two objects in a row. Each must give
    // no record and a reason, so the caller can tell this from a record with repairs.
    for (const char* text : {"", "[]", "5", "{\"a\":", "{} {}", "\"text\""}) {
        std::string error;
        std::vector<std::string> notes;
        EXPECT_FALSE(SaveRecordJson::ReadGameSaveData(text, error, notes)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace
}  // namespace zb
