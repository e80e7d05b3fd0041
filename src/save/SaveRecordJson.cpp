/*
 * Turns the save record and the settings into compact JSON text and reads them back field by
 * field. Reading first parses the whole text; if that yields no JSON object, the caller gets an
 * error and no record. After that a bad field no longer stops the load: it is clamped, left at its
 * default or dropped, and a line with its path goes into the caller's notes. Writer and reader
 * agree only through the spelling of their keys, so a key renamed on one side must be renamed on
 * the other.
 */
#include "src/save/SaveRecordJson.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/prefs/JsonReader.h"

namespace zb {
namespace {

using Json = nlohmann::ordered_json;  // written in field order
using ReadJson = nlohmann::json;      // read through a sorted object: a file with many keys loads fast
using Notes = std::vector<std::string>;

Json ToJson(const SkinDataSave& s) {
    Json j = Json::object();
    j["SkinID"] = s.SkinID;
    // The enum is stored as its number, so renumbering SkinState would change the meaning of
    // existing files.
    j["SkinState"] = static_cast<int32_t>(s.SkinState);
    return j;
}

Json ToJson(const std::vector<SkinDataSave>& list) {
    // Starts as an explicit array so that an empty list is written as []. A default Json value is
    // null, which Objects would report as "expected a list".
    Json a = Json::array();
    for (const auto& s : list) a.push_back(ToJson(s));
    return a;
}

/// Field readers: a missing key leaves `out` alone; a wrong kind leaves it alone with a note.
class FieldReader {
public:
    // Keeps references to the object and the notes, so both must outlive the reader; the path is
    // its own copy.
    FieldReader(const ReadJson& obj, std::string where, Notes& notes)
        : _obj(obj), _where(std::move(where)), _notes(notes) {}

    // Returns a pointer into the parsed document, or nullptr when the key is absent. A key holding
    // JSON null is still found, so the typed readers treat it as a wrong kind, not as missing.
    const ReadJson* Find(const char* key) const {
        auto it = _obj.find(key);
        return it == _obj.end() ? nullptr : &*it;
    }

    // Always ends with a value that fits 32 bits or with `out` untouched. Fractions are cut toward
    // zero: 2.0 reads as 2 without a note, 2.7 as 2 with one.
    void Int(const char* key, int32_t& out) const {
        const ReadJson* v = Find(key);
        if (!v) return;
        constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
        // Unsigned must be tested first, because is_number_integer is also true for unsigned
        // values and a huge one would turn negative as int64_t. 3000000000 becomes 2147483647 with
        // a note.
        if (v->is_number_unsigned()) {
            uint64_t u = v->get<uint64_t>();
            out = u > uint64_t(hi) ? int32_t(hi) : int32_t(u);
            if (u > uint64_t(hi))
                Note(key, "out of range " + v->dump() + ", clamped to " + std::to_string(out));
        } else if (v->is_number_integer()) {
            // Non-negative numbers in parsed text take the branch above, so this one serves
            // negative values: -3000000000 becomes -2147483648.
            int64_t i = v->get<int64_t>();
            out = int32_t(std::clamp(i, lo, hi));
            if (i < lo || i > hi)
                Note(key, "out of range " + v->dump() + ", clamped to " + std::to_string(out));
        } else if (v->is_number_float()) {
            double d = v->get<double>();
            double t = std::trunc(d);
            // The range is checked before the cast, since converting an out-of-range double to an
            // integer is undefined behaviour. 1e10 gives 2147483647.
            out = t < double(lo) ? int32_t(lo) : t > double(hi) ? int32_t(hi) : int32_t(t);
            if (t != d || t < double(lo) || t > double(hi))
                Note(key, "not a 32-bit integer " + v->dump() + ", read as " + std::to_string(out));
        } else {
            Note(key, "expected an integer, found " + Kind(*v) + "; default kept");
        }
    }

    void Double(const char* key, double& out) const {
        const ReadJson* v = Find(key);
        if (!v) return;
        // Whole numbers count too, so an amount written as 100 reads as 100.0.
        if (v->is_number())
            out = v->get<double>();
        else
            Note(key, "expected a number, found " + Kind(*v) + "; default kept");
    }

    void Bool(const char* key, bool& out) const {
        const ReadJson* v = Find(key);
        if (!v) return;
        // Strict: 1 or "true" in quotes is not converted; it leaves a note and the old value.
        if (v->is_boolean())
            out = v->get<bool>();
        else
            Note(key, "expected true or false, found " + Kind(*v) + "; default kept");
    }

    /// Calls `each(reader, index)` for every object element of the array at `key`.
    template <class F>
    void Objects(const char* key, F&& each) const {
        const ReadJson* v = Find(key);
        if (!v) return;
        if (!v->is_array()) {
            Note(key, "expected a list, found " + Kind(*v) + "; left empty");
            return;
        }
        for (size_t i = 0; i < v->size(); ++i) {
            // The index is the position in the file, counting dropped elements, so a note such as
            // "Currencies[2]: expected an object, found number; dropped" leads to the right entry.
            std::string at = Path(key) + "[" + std::to_string(i) + "]";
            const ReadJson& e = (*v)[i];
            if (!e.is_object()) {
                _notes.push_back(at + ": expected an object, found " + Kind(e) + "; dropped");
                continue;
            }
            // The callback gets only a reader for this element, whose path prefix makes its own
            // notes point here. The reader is a temporary and must not be kept after the call.
            each(FieldReader(e, at, _notes));
        }
    }

    void Note(const char* key, const std::string& what) const { _notes.push_back(Path(key) + ": " + what); }

private:
    // At the root the path is the bare key; inside an element it is joined, as in
    // "Currencies[1].Amount".
    std::string Path(const char* key) const { return _where.empty() ? key : _where + "." + key; }
    static std::string Kind(const ReadJson& v) { return v.type_name(); }

    const ReadJson& _obj;
    std::string _where;
    Notes& _notes;
};

// Appends to `out` without clearing it, so callers pass the list of a fresh record.
void ReadSkins(const FieldReader& r, const char* key, std::vector<SkinDataSave>& out) {
    r.Objects(key, [&](const FieldReader& e) {
        SkinDataSave s;
        // Starting at 0 makes an entry without a SkinState locked, with no note.
        int32_t state = 0;
        e.Int("SkinID", s.SkinID);
        e.Int("SkinState", state);
        // Checked while still a plain number, so only 0, 1 or 2 is ever cast to the enum. A state
        // of 3000000000 leaves two notes: Int clamps it, then this check turns the result into 0.
        if (state < 0 || state > 2) {
            e.Note("SkinState", "unknown state " + std::to_string(state) + ", read as locked");
            state = 0;
        }
        s.SkinState = static_cast<SkinState>(state);
        out.push_back(s);
    });
}

std::optional<ReadJson> ParseObject(std::string_view text, std::string& error) {
    std::optional<ReadJson> doc = JsonReader::ParseUnordered(text, error);
    // Valid JSON of another kind is refused as well: [] gives the error "expected a JSON object,
    // found array" and an empty result.
    if (doc && !doc->is_object()) {
        error = std::string("expected a JSON object, found ") + doc->type_name();
        doc.reset();
    }
    return doc;
}

}  // namespace

// Keys appear in the order they are assigned here, because the ordered JSON type keeps insertion
// order. Reading looks fields up by key, so the order does not matter for loading.
std::string SaveRecordJson::Write(const GameSaveData& d) {
    Json j = Json::object();
    j["TutorialLevel"] = d.TutorialLevel;
    j["StartingLevel"] = d.StartingLevel;
    j["OverallLevel"] = d.OverallLevel;
    Json currencies = Json::array();
    for (const auto& c : d.Currencies) {
        Json e = Json::object();
        // Stored as a number, which ReadGameSaveData compares with the Soft and Hard values;
        // changing those would make it drop or mix up saved balances.
        e["CurrencyType"] = static_cast<int32_t>(c.CurrencyType);
        e["Amount"] = c.Amount;
        currencies.push_back(std::move(e));
    }
    j["Currencies"] = std::move(currencies);
    j["KeysForChests"] = d.KeysForChests;
    j["WeaponDataSaves"] = ToJson(d.WeaponDataSaves);
    j["BodyFormDataSaves"] = ToJson(d.BodyFormDataSaves);
    j["HatDataSaves"] = ToJson(d.HatDataSaves);
    j["MaterialDataSaves"] = ToJson(d.MaterialDataSaves);
    j["CurrentWeaponID"] = d.CurrentWeaponID;
    j["CurrentBodyFormID"] = d.CurrentBodyFormID;
    j["CurrentHatID"] = d.CurrentHatID;
    j["CurrentMaterialID"] = d.CurrentMaterialID;
    Json metas = Json::array();
    for (const auto& m : d.MetaDataSaves) {
        Json e = Json::object();
        e["MetaBuildingId"] = m.MetaBuildingId;
        e["MetaBuildingStateId"] = m.MetaBuildingStateId;
        metas.push_back(std::move(e));
    }
    j["MetaDataSaves"] = std::move(metas);
    j["CoinsIncomeValuePerMin"] = d.CoinsIncomeValuePerMin;
    j["GemsIncomeValuePerMin"] = d.GemsIncomeValuePerMin;
    j["AccumulatedCoins"] = d.AccumulatedCoins;
    j["AccumulatedGems"] = d.AccumulatedGems;
    // Without arguments, dump gives one line with no indentation.
    return j.dump();
}

std::string SaveRecordJson::Write(const SettingsSaveData& d) {
    Json j = Json::object();
    j["SoundEnabled"] = d.SoundEnabled;
    j["MusicEnabled"] = d.MusicEnabled;
    j["VibrationsEnabled"] = d.VibrationsEnabled;
    return j.dump();
}

// Returns nullopt with `error` set only for the text as a whole; problems with single fields go to
// `notes` and the record is still returned.
std::optional<GameSaveData> SaveRecordJson::ReadGameSaveData(std::string_view text, std::string& error,
                                                             Notes& notes) {
    std::optional<ReadJson> doc = ParseObject(text, error);
    if (!doc) return std::nullopt;
    GameSaveData d;
    // The reader refers into `doc`, which therefore has to stay alive until the last field is
    // read.
    FieldReader r(*doc, "", notes);
    // The two fields that carry the progress; other fields may be absent from an older record.
    for (const char* key : {"OverallLevel", "Currencies"})
        if (!r.Find(key)) r.Note(key, "missing; the default is used");
    r.Int("TutorialLevel", d.TutorialLevel);
    r.Int("StartingLevel", d.StartingLevel);
    r.Int("OverallLevel", d.OverallLevel);
    r.Objects("Currencies", [&](const FieldReader& e) {
        int32_t type = 0;
        CurrencyData c;
        e.Int("CurrencyType", type);
        e.Double("Amount", c.Amount);
        // Tested before the cast and the push, so an entry of another type, IAP included, never
        // enters the wallet list; the return skips just this entry.
        if (type != int32_t(CurrencyType::Soft) && type != int32_t(CurrencyType::Hard)) {
            e.Note("CurrencyType", "no stored currency has type " + std::to_string(type) + "; entry dropped");
            return;
        }
        c.CurrencyType = static_cast<CurrencyType>(type);
        d.Currencies.push_back(c);
    });
    r.Int("KeysForChests", d.KeysForChests);
    ReadSkins(r, "WeaponDataSaves", d.WeaponDataSaves);
    ReadSkins(r, "BodyFormDataSaves", d.BodyFormDataSaves);
    ReadSkins(r, "HatDataSaves", d.HatDataSaves);
    ReadSkins(r, "MaterialDataSaves", d.MaterialDataSaves);
    r.Int("CurrentWeaponID", d.CurrentWeaponID);
    r.Int("CurrentBodyFormID", d.CurrentBodyFormID);
    r.Int("CurrentHatID", d.CurrentHatID);
    r.Int("CurrentMaterialID", d.CurrentMaterialID);
    // A building entry is kept even when a field is missing or of the wrong kind; that field then
    // stays 0, and state 0 means not built.
    r.Objects("MetaDataSaves", [&](const FieldReader& e) {
        MetaDataSave m;
        e.Int("MetaBuildingId", m.MetaBuildingId);
        e.Int("MetaBuildingStateId", m.MetaBuildingStateId);
        d.MetaDataSaves.push_back(m);
    });
    r.Double("CoinsIncomeValuePerMin", d.CoinsIncomeValuePerMin);
    r.Double("GemsIncomeValuePerMin", d.GemsIncomeValuePerMin);
    r.Double("AccumulatedCoins", d.AccumulatedCoins);
    r.Double("AccumulatedGems", d.AccumulatedGems);
    return d;
}

// Same split between `error` and `notes` as for the game record, but a missing switch keeps its
// default without a note.
std::optional<SettingsSaveData> SaveRecordJson::ReadSettingsSaveData(std::string_view text,
                                                                     std::string& error, Notes& notes) {
    std::optional<ReadJson> doc = ParseObject(text, error);
    if (!doc) return std::nullopt;
    SettingsSaveData d;
    FieldReader r(*doc, "", notes);
    r.Bool("SoundEnabled", d.SoundEnabled);
    r.Bool("MusicEnabled", d.MusicEnabled);
    r.Bool("VibrationsEnabled", d.VibrationsEnabled);
    return d;
}

}  // namespace zb
