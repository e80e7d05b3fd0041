/*
 * Turns the authored JSON catalogues (skins, upgrade tables, rewards, shop icons) into typed
 * records and refuses a file that breaks a rule. A Load function reads the file through LoadWith
 * and hands the text to the matching Parse function, which runs its builder inside ParseWith. The
 * builder walks the document with Node, whose accessors throw DataError with the path of the bad
 * value. ParseWith turns that into an error text and an empty result, so a caller gets a complete
 * catalogue or none.
 */
#include "src/save/CatalogueLoader.h"

#include <cmath>
#include <limits>

#include "engine/prefs/DurableFile.h"
#include "engine/prefs/JsonReader.h"
#include "engine/prefs/PosixFileSystem.h"

namespace zb {
namespace {

using Json = nlohmann::ordered_json;

// Carries a message from any depth of a builder to ParseWith. It does not derive from
// std::exception, so a handler for that type would miss it.
struct DataError {
    std::string message;
};

/// A JSON value and where it sits ("WeaponData[2].Price"); every accessor throws DataError.
class Node {
public:
    // Keeps a reference to the JSON value, so a Node must not outlive the parsed document.
    // Builders copy what they need into their records.
    Node(const Json& j, std::string path) : _j(j), _path(std::move(path)) {}

    // Steps into a required key. The error for a missing key names the full path, for example
    // "WeaponData[2].Price: missing".
    Node operator[](const char* key) const {
        if (!_j.is_object()) Fail("expected an object");
        auto it = _j.find(key);
        if (it == _j.end()) throw DataError{Join(key) + ": missing"};
        return Node(*it, Join(key));
    }
    // For optional keys: a value that is not an object answers false instead of throwing.
    bool Has(const char* key) const { return _j.is_object() && _j.contains(key); }

    size_t Size() const {
        if (!_j.is_array()) Fail("expected a list");
        return _j.size();
    }
    // Expects an index below Size(). A bad index makes the JSON library throw, which ParseWith
    // also catches, but that message lacks the path.
    Node At(size_t i) const { return Node(_j.at(i), _path + "[" + std::to_string(i) + "]"); }

    int32_t Int(int32_t lo = std::numeric_limits<int32_t>::min(),
                int32_t hi = std::numeric_limits<int32_t>::max()) const {
        // A number written as 3.0 is stored as floating point and is refused here, even though its
        // value is whole.
        if (!_j.is_number_integer()) Fail("expected an integer");
        // An unsigned value above the int64 range would turn negative when converted and could
        // slip past the range check. Capping it first keeps it huge, so the check below refuses
        // it; the message then shows the cap, not the number from the file.
        int64_t v = _j.is_number_unsigned()
                        ? int64_t(std::min<uint64_t>(_j.get<uint64_t>(), uint64_t(INT64_MAX)))
                        : _j.get<int64_t>();
        if (v < lo || v > hi)
            Fail("value " + std::to_string(v) + " outside " + std::to_string(lo) + ".." + std::to_string(hi));
        return int32_t(v);
    }
    double Number(double lo = 0.0, double hi = 1e12) const {
        if (!_j.is_number()) Fail("expected a number");
        double v = _j.get<double>();
        // Written as "not inside the range" so that a NaN, for which both comparisons are false,
        // is refused as well. The default lower bound of 0 also keeps out negative prices.
        if (!(v >= lo && v <= hi))
            Fail("value " + _j.dump() + " outside " + Json(lo).dump() + ".." + Json(hi).dump());
        return v;
    }
    std::string String() const {
        if (!_j.is_string()) Fail("expected a text");
        return _j.get<std::string>();
    }
    // Marked noreturn because the accessors go straight on to use the value after a failed check.
    [[noreturn]] void Fail(const std::string& what) const { throw DataError{_path + ": " + what}; }

private:
    std::string Join(const char* key) const { return _path.empty() ? key : _path + "." + key; }
    const Json& _j;
    std::string _path;
};

// Parses the text, runs the builder on the root and converts both kinds of exception into the
// error text. The error is written on failure and left untouched on success, so callers should
// test the optional, not the string.
template <class T, class F>
std::optional<T> ParseWith(std::string_view text, const std::string& fileName, std::string& error,
                           F&& build) {
    std::string why;
    std::optional<Json> doc = JsonReader::Parse(text, why);
    if (!doc) {
        error = fileName + ": does not parse: " + why;
        return std::nullopt;
    }
    try {
        // The document lives until this function returns, which covers the lifetime of all Nodes
        // the builder makes.
        return build(Node(*doc, ""));
    } catch (const DataError& e) {
        error = fileName + ": " + e.message;
    } catch (const Json::exception& e) {
        error = fileName + ": " + e.what();
    }
    return std::nullopt;
}

// Reads the file and passes its text on, with the path as the name used in error messages. A
// missing file gets its own wording; other failures carry the message of the read.
template <class T, class F>
std::optional<T> LoadWith(const std::filesystem::path& file, std::string& error, F&& parse) {
    // Catalogues are small authored files; a megabyte is far beyond any of them.
    DurableFile::ReadResult r = DurableFile::Read(PosixFileSystem::Instance(), file, 1 << 20);
    if (r.status != DurableFile::ReadStatus::Ok) {
        error = file.string() + ": " +
                (r.status == DurableFile::ReadStatus::Missing ? "missing" : r.error.message());
        return std::nullopt;
    }
    return parse(r.text, file.string(), error);
}

SkinType ReadSkinType(const Node& n) {
    // The range check has to come before the cast, so that no number outside the enum's values
    // becomes a SkinType.
    return static_cast<SkinType>(n.Int(0, kSkinTypeCount - 1));
}
CurrencyType ReadStoredCurrency(const Node& n) {
    // Accepts 0 and 1 alone, so a reward cannot name a currency beyond the first two.
    return static_cast<CurrencyType>(n.Int(0, 1));
}

/// A list of skins of one type with ids `firstId`, `firstId + 1`, ... in order.
std::vector<SkinData> ReadSkinList(const Node& list, SkinType type, int32_t firstId, bool needOne) {
    // The id rule checked below makes a skin's id equal to firstId plus its position, and Lookup
    // relies on that for lists that start at 0.
    std::vector<SkinData> out;
    size_t n = list.Size();
    if (needOne && n == 0) list.Fail("needs at least one skin (id 0 is worn at the start)");
    for (size_t i = 0; i < n; ++i) {
        Node e = list.At(i);
        SkinData s;
        s.ID = e["ID"].Int();
        // With firstId 0 the ids 0, 1, 3 fail at the third entry, which should be 2. This rules
        // out gaps, duplicates and a changed order in one test.
        if (s.ID != firstId + int32_t(i))
            e["ID"].Fail("expected " + std::to_string(firstId + int32_t(i)) + " (ids run in order from " +
                         std::to_string(firstId) + ")");
        s.Price = e["Price"].Number();
        // The type comes from the list being read. A "SkinType" in the entry is optional and is
        // merely compared with it.
        s.SkinType = type;
        if (e.Has("SkinType") && ReadSkinType(e["SkinType"]) != type)
            e["SkinType"].Fail("does not match its list");
        s.Icon = e["Icon"].String();
        s.Title = e["Title"].String();
        out.push_back(std::move(s));
    }
    return out;
}

// Uses the id as an index, which holds for lists that ReadSkinList read from id 0. The node is
// passed in so that the error points at the place that named the unknown id. The reference belongs
// to the list; callers copy the skin.
const SkinData& Lookup(const Node& where, const std::vector<SkinData>& list, int32_t id) {
    if (id < 0 || size_t(id) >= list.size()) where.Fail("no skin with id " + std::to_string(id));
    return list[size_t(id)];
}

// Turns a list of ids into copies of the skins, in the order of the file: ids 2, 0 give skin 2
// first, then skin 0. An empty list is accepted.
std::vector<SkinData> ReadLayout(const Node& ids, const std::vector<SkinData>& catalogue) {
    std::vector<SkinData> out;
    for (size_t i = 0; i < ids.Size(); ++i) {
        const SkinData& skin = Lookup(ids.At(i), catalogue, ids.At(i).Int());
        // A skin in two places of one shop page would be bought or shown twice.
        for (const SkinData& earlier : out)
            if (earlier.ID == skin.ID) ids.At(i).Fail("skin " + std::to_string(skin.ID) + " is listed twice");
        out.push_back(skin);
    }
    return out;
}

// Reads one upgrade table. UpgradeUI takes the number of rows as the highest level, which is right
// because the rows must be 1, 2, 3 and so on.
UpgradeData ReadUpgradeTable(const Node& rows, DataType type) {
    UpgradeData t;
    if (rows.Size() == 0) rows.Fail("needs at least one row");
    for (size_t i = 0; i < rows.Size(); ++i) {
        Node r = rows.At(i);
        Data d;
        d.dataType = type;
        if (r.Has("dataType") && r["dataType"].Int(0, 2) != int32_t(type))
            r["dataType"].Fail("does not match its table");
        d.level = r["level"].Int(1);
        // Rows are looked up by level: a gap is a level the player could never buy.
        const int32_t expected = t.datas.empty() ? 1 : t.datas.back().level + 1;
        // Levels 1, 2, 4 fail at the third row with "expected 3". A repeated level fails in the
        // same way, and a first row other than 1 does too.
        if (d.level != expected)
            r["level"].Fail("expected " + std::to_string(expected) + " (levels run from 1 without a gap)");
        d.num = float(r["num"].Number(0.0, 1e6));
        // Zero is allowed and makes the level free; the upgrades popup then shows "FREE" in place
        // of a price.
        d.coinNum = r["coinNum"].Int(0);
        t.datas.push_back(d);
    }
    return t;
}

std::vector<ChestRewardData> ReadChestList(const Node& list) {
    std::vector<ChestRewardData> out;
    if (list.Size() == 0) list.Fail("needs at least one award");
    for (size_t i = 0; i < list.Size(); ++i) {
        Node e = list.At(i);
        ChestRewardData c;
        c.Icon = e["Icon"].String();
        c.Title = e["Title"].String();
        // The lower bound of 1 refuses an award that would give nothing.
        c.Amount = e["Amount"].Number(1.0);
        c.CurrencyType = ReadStoredCurrency(e["CurrencyType"]);
        out.push_back(std::move(c));
    }
    return out;
}

}  // namespace

// The full lists come first, because the shop pages and the premium list look their skins up in
// them. An unknown id in either rejects the whole file.
std::optional<SkinCatalogue> CatalogueLoader::ParseSkins(std::string_view text, const std::string& fileName,
                                                         std::string& error) {
    return ParseWith<SkinCatalogue>(text, fileName, error, [](const Node& root) {
        SkinCatalogue c;
        c.WeaponData = ReadSkinList(root["WeaponData"], SkinType::Weapon, 0, true);
        c.BodyFormData = ReadSkinList(root["BodyFormData"], SkinType::BodyForm, 0, true);
        c.HatData = ReadSkinList(root["HatData"], SkinType::Hat, 0, false);
        c.MaterialData = ReadSkinList(root["MaterialData"], SkinType::Material, 0, true);
        // These ids continue after the materials: with 12 materials (0 to 11) the first wheel
        // material must have id 12. MaterialData therefore has to be read before this line, and
        // adding a material shifts the ids expected here.
        c.WheelMaterialData = ReadSkinList(root["WheelMaterialData"], SkinType::Material,
                                           int32_t(c.MaterialData.size()), false);
        c.BaseWeaponData = ReadLayout(root["BaseWeaponData"], c.WeaponData);
        c.BaseBodyFormData = ReadLayout(root["BaseBodyFormData"], c.BodyFormData);
        c.BaseHatData = ReadLayout(root["BaseHatData"], c.HatData);
        c.BaseMaterialData = ReadLayout(root["BaseMaterialData"], c.MaterialData);
        Node premium = root["PremiumSkinData"];
        for (size_t i = 0; i < premium.Size(); ++i) {
            Node e = premium.At(i);
            SkinType type = ReadSkinType(e["SkinType"]);
            // Picks the list the id refers to; a type that is none of the first three falls
            // through to MaterialData. Wheel materials are not searched, so their ids are refused
            // here.
            const std::vector<SkinData>& list = type == SkinType::Weapon     ? c.WeaponData
                                                : type == SkinType::BodyForm ? c.BodyFormData
                                                : type == SkinType::Hat      ? c.HatData
                                                                             : c.MaterialData;
            const SkinData& skin = Lookup(e["ID"], list, e["ID"].Int());
            // Ids are unique within one type, not across types, so both are compared: weapon 3 and
            // hat 3 may stand together, weapon 3 twice may not.
            for (const SkinData& earlier : c.PremiumSkinData)
                if (earlier.SkinType == skin.SkinType && earlier.ID == skin.ID)
                    e.Fail("skin " + std::to_string(skin.ID) + " of its kind is listed twice");
            c.PremiumSkinData.push_back(skin);
        }
        return c;
    });
}

// All three tables are required, and one bad row in any of them rejects the file.
std::optional<UpgradeTables> CatalogueLoader::ParseUpgrades(std::string_view text,
                                                            const std::string& fileName, std::string& error) {
    return ParseWith<UpgradeTables>(text, fileName, error, [](const Node& root) {
        UpgradeTables t;
        t.upgradeHpData = ReadUpgradeTable(root["upgradeHpData"], DataType::HP);
        t.upgradeAttackData = ReadUpgradeTable(root["upgradeAttackData"], DataType::ATTACK);
        t.upgradeSpeedData = ReadUpgradeTable(root["upgradeSpeedData"], DataType::SPEED);
        return t;
    });
}

// Reads the daily rewards, the chest tiers and the best prize. The two daily lists have fixed
// lengths, while a chest list just needs one award or more.
std::optional<RewardCatalogue> CatalogueLoader::ParseRewards(std::string_view text,
                                                             const std::string& fileName,
                                                             std::string& error) {
    return ParseWith<RewardCatalogue>(text, fileName, error, [](const Node& root) {
        RewardCatalogue c;
        Node daily = root["dailyRewardsDataBase"];
        if (daily.Size() != 7) daily.Fail("needs one reward per day of the week (7)");
        for (size_t i = 0; i < daily.Size(); ++i) {
            Node e = daily.At(i);
            CurrencyRewardData r;
            r.CurrencyType = ReadStoredCurrency(e["CurrencyType"]);
            r.Amount = e["Amount"].Number(1.0);
            r.Icon = e["Icon"].String();
            r.Title = e["Title"].String();
            // Optional: without the key the record keeps its own default. When present it must be
            // 0 or 1.
            if (e.Has("gameRewardType"))
                r.gameRewardType = static_cast<GameRewardType>(e["gameRewardType"].Int(0, 1));
            c.dailyRewardsDataBase.push_back(std::move(r));
        }
        Node special = root["dailyRewardsDataSpecial"];
        if (special.Size() != 3) special.Fail("needs the skin kinds of days 2, 5 and 7 (3)");
        for (size_t i = 0; i < special.Size(); ++i) {
            SkinRewardData r;
            r.SkinType = ReadSkinType(special.At(i)["SkinType"]);
            c.dailyRewardsDataSpecial.push_back(r);
        }
        c.tierOneAwards = ReadChestList(root["tierOneAwards"]);
        c.tierTwoAwards = ReadChestList(root["tierTwoAwards"]);
        c.tierThreeAwards = ReadChestList(root["tierThreeAwards"]);
        // This key starts with a capital, unlike the tier keys and the field it fills. Keys are
        // matched exactly, so the spelling has to stay in step with the file.
        c.bestPrizeAwards = ReadChestList(root["BestPrizeAwards"]);
        Node types = root["bestPrizeSkinTypes"];
        // The key must exist, but its list may be empty and may repeat a type.
        for (size_t i = 0; i < types.Size(); ++i) c.bestPrizeSkinTypes.push_back(ReadSkinType(types.At(i)));
        return c;
    });
}

// All six names are required texts. They are not looked up here, so an empty or unknown icon name
// passes.
std::optional<ShopData> CatalogueLoader::ParseShopData(std::string_view text, const std::string& fileName,
                                                       std::string& error) {
    return ParseWith<ShopData>(text, fileName, error, [](const Node& root) {
        ShopData d;
        d.WeaponBgUse = root["WeaponBgUse"].String();
        d.WeaponBgUnused = root["WeaponBgUnused"].String();
        d.CoinActiveIcon = root["CoinActiveIcon"].String();
        d.CoinInactiveIcon = root["CoinInactiveIcon"].String();
        d.GemActiveIcon = root["GemActiveIcon"].String();
        d.GemInactiveIcon = root["GemInactiveIcon"].String();
        return d;
    });
}

// The matching Parse function is handed over as the last step, so a file and a text already in
// memory go through the same checks. The other three loaders work in the same way.
std::optional<SkinCatalogue> CatalogueLoader::LoadSkins(const std::filesystem::path& file,
                                                        std::string& error) {
    return LoadWith<SkinCatalogue>(file, error, ParseSkins);
}
std::optional<UpgradeTables> CatalogueLoader::LoadUpgrades(const std::filesystem::path& file,
                                                           std::string& error) {
    return LoadWith<UpgradeTables>(file, error, ParseUpgrades);
}
std::optional<RewardCatalogue> CatalogueLoader::LoadRewards(const std::filesystem::path& file,
                                                            std::string& error) {
    return LoadWith<RewardCatalogue>(file, error, ParseRewards);
}
std::optional<ShopData> CatalogueLoader::LoadShopData(const std::filesystem::path& file, std::string& error) {
    return LoadWith<ShopData>(file, error, ParseShopData);
}

}  // namespace zb
