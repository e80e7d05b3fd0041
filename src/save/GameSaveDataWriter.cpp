/*
 * Turns the progress record into JSON text, reusing one parsed document from call to call. The
 * first call, and each call after a list has changed length, parses the output of SaveRecordJson;
 * other calls overwrite the values in place by position. The numeric positions therefore have to
 * match the key order SaveRecordJson writes.
 */
#include "src/save/GameSaveDataWriter.h"

#include <array>
#include <nlohmann/json.hpp>

#include "src/save/SaveRecordJson.h"

namespace zb {
namespace {

using Json = nlohmann::ordered_json;

/// The value of the n-th key of an object, by position (the record's key order is fixed).
Json& At(Json& object, size_t n) {
    // An ordered_json object keeps its pairs in a vector in insertion order, so this is a plain
    // index without a key lookup. The position is not checked against the size.
    return (object.get_ref<Json::object_t&>().begin() + std::ptrdiff_t(n))->second;
}

// Relies on the array already having as many elements as the list, which the shape comparison in
// Write ensures.
void Refresh(Json& array, const std::vector<SkinDataSave>& list) {
    for (size_t i = 0; i < list.size(); ++i) {
        At(array[i], 0) = list[i].SkinID;
        At(array[i], 1) = static_cast<int32_t>(list[i].SkinState);
    }
}

std::array<size_t, 6> Shape(const GameSaveData& d) {
    return {d.Currencies.size(),   d.WeaponDataSaves.size(),   d.BodyFormDataSaves.size(),
            d.HatDataSaves.size(), d.MaterialDataSaves.size(), d.MetaDataSaves.size()};
}

}  // namespace

// The built flag is needed because a record with six empty lists has the same all-zero shape as a
// fresh Impl.
struct GameSaveDataWriter::Impl {
    Json doc;
    std::array<size_t, 6> shape{};
    bool built = false;
};

GameSaveDataWriter::GameSaveDataWriter() : _impl(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
GameSaveDataWriter::~GameSaveDataWriter() = default;

std::string GameSaveDataWriter::Write(const GameSaveData& d) {
    Impl& m = *_impl;
    if (!m.built || m.shape != Shape(d)) {
        // The lists changed length: build the document afresh from the one true layout.
        m.doc = Json::parse(SaveRecordJson::Write(d));
        m.shape = Shape(d);
        m.built = true;
        return m.doc.dump();
    }
    Json& j = m.doc;
    // A field inserted into the record's layout shifts the positions after it, so the numbers
    // below must be changed together with SaveRecordJson.
    At(j, 0) = d.TutorialLevel;
    At(j, 1) = d.StartingLevel;
    At(j, 2) = d.OverallLevel;
    for (size_t i = 0; i < d.Currencies.size(); ++i) {
        At(At(j, 3)[i], 0) = static_cast<int32_t>(d.Currencies[i].CurrencyType);
        At(At(j, 3)[i], 1) = d.Currencies[i].Amount;
    }
    At(j, 4) = d.KeysForChests;
    Refresh(At(j, 5), d.WeaponDataSaves);
    Refresh(At(j, 6), d.BodyFormDataSaves);
    Refresh(At(j, 7), d.HatDataSaves);
    Refresh(At(j, 8), d.MaterialDataSaves);
    At(j, 9) = d.CurrentWeaponID;
    At(j, 10) = d.CurrentBodyFormID;
    At(j, 11) = d.CurrentHatID;
    At(j, 12) = d.CurrentMaterialID;
    for (size_t i = 0; i < d.MetaDataSaves.size(); ++i) {
        At(At(j, 13)[i], 0) = d.MetaDataSaves[i].MetaBuildingId;
        At(At(j, 13)[i], 1) = d.MetaDataSaves[i].MetaBuildingStateId;
    }
    At(j, 14) = d.CoinsIncomeValuePerMin;
    At(j, 15) = d.GemsIncomeValuePerMin;
    At(j, 16) = d.AccumulatedCoins;
    At(j, 17) = d.AccumulatedGems;
    return j.dump();
}

}  // namespace zb
