/*
 * Reads the town's price and income table from JSON and finds entries by lot id. Load fetches the
 * text and passes it to Parse, which can also be given text directly. Field checks inside Parse
 * throw, and one catch turns the exception into an error string and nullopt, so a caller gets
 * either a complete table or none.
 */
#include "src/meta/town/MetaConfig.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/anim/JsonFields.h"

namespace zb {

using json_fields::FieldError;

const MetaConfig::BuildingSettings* MetaConfig::GetBuildingSettingsByID(int32_t id) const {
    const BuildingSettings* found = nullptr;
    // There is no early exit, so a later duplicate wins. Parse rules duplicates out, but a list
    // given straight to the constructor is not checked.
    for (const BuildingSettings& s : _buildingSettingsArray2)
        if (s._id == id) found = &s;
    return found;
}

std::optional<MetaConfig> MetaConfig::Load(const std::filesystem::path& file, int lotCount,
                                           std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string(), lotCount, error);
}

std::optional<MetaConfig> MetaConfig::Parse(std::string_view text, const std::string& fileName, int lotCount,
                                            std::string& error) {
    // The last argument turns parser exceptions off; malformed text comes back as a discarded
    // value, which the next test catches.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = fileName + ": not a JSON object";
        return std::nullopt;
    }
    try {
        const nlohmann::json& list = json_fields::Need(doc, "buildingSettings", "");
        if (!list.is_array()) throw FieldError("buildingSettings: must be a list");
        std::vector<BuildingSettings> out;
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string path = "buildingSettings[" + std::to_string(i) + "].";
            const nlohmann::json& e = list[i];
            // The path ends in a dot ready for a field name, so it is cut here:
            // "buildingSettings[2]." is reported as "buildingSettings[2]".
            if (!e.is_object()) throw FieldError(path.substr(0, path.size() - 1) + ": must be an object");
            auto amount = [&](const char* key) {
                const nlohmann::json& v = json_fields::Need(e, key, path);
                // The type test must stay first, because reading a non-number as a double throws a
                // library exception that the catch below does not handle.
                if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0)
                    throw FieldError(path + key + ": must be a number of at least 0");
                return v.get<double>();
            };
            BuildingSettings s;
            s._id = json_fields::Integer(json_fields::Need(e, "id", path), path + "id");
            // Tying the id to the position excludes gaps, duplicates and wrong order in one test:
            // the third entry, index 2, must have id 2.
            if (s._id != int32_t(i))
                throw FieldError(path + "id: must be " + std::to_string(i) + " (lots in build order)");
            s._priceInCoins = amount("priceInCoins");
            s._priceInGems = amount("priceInGems");
            s._coinsIncomePerMin = amount("coinsIncomePerMin");
            s._gemsIncomePerMin = amount("gemsIncomePerMin");
            out.push_back(s);
        }
        // With the ids already known to run from 0, the count alone proves that each lot has its
        // entry: 5 lots need exactly ids 0 to 4.
        if (int(out.size()) != lotCount)
            throw FieldError("buildingSettings: " + std::to_string(out.size()) + " entries for a town of " +
                             std::to_string(lotCount) + " lots");
        return MetaConfig(std::move(out));
    } catch (const FieldError& e) {
        error = fileName + ": " + e.what();
        return std::nullopt;
    }
}

}  // namespace zb
