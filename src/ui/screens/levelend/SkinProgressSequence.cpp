#include "src/ui/screens/levelend/SkinProgressSequence.h"

#include <array>
#include <iterator>
#include <limits>
#include <optional>

#include "engine/prefs/DurableFile.h"
#include "engine/prefs/JsonReader.h"

namespace zb {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::array<const char*, kSkinTypeCount> kTypeNames = {"Weapon", "BodyForm", "Hat", "Material"};

std::optional<SkinType> TypeNamed(const std::string& name) {
    for (size_t i = 0; i < kTypeNames.size(); ++i)
        if (name == kTypeNames[i]) return static_cast<SkinType>(i);
    return std::nullopt;
}

}  // namespace

SkinProgressSequence SkinProgressSequence::Load(const std::filesystem::path& file,
                                                std::vector<std::string>& errors) {
    std::string error;
    std::optional<std::string> text = DurableFile::ReadText(file, DurableFile::kMaxDataFileBytes, error);
    if (!text) {
        errors.push_back(error + "; no reward skins are offered");
        SkinProgressSequence none;
        none.source = file.string();
        return none;
    }
    return Parse(*text, file.string(), errors);
}

SkinProgressSequence SkinProgressSequence::Parse(const std::string& text, const std::string& sourceName,
                                                 std::vector<std::string>& errors) {
    SkinProgressSequence sequence;
    sequence.source = sourceName;
    std::string why;
    std::optional<Json> doc = JsonReader::Parse(text, why);
    if (!doc) {
        errors.push_back(sourceName + ": does not parse: " + why);
        return sequence;
    }
    auto list = doc->is_object() ? doc->find("skins") : doc->end();
    if (!doc->is_object() || list == doc->end()) {
        errors.push_back(sourceName + ": skins: missing");
        return sequence;
    }
    if (!list->is_array()) {
        errors.push_back(sourceName + ": skins: expected a list");
        return sequence;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& item = (*list)[i];
        const std::string field = sourceName + ": skins[" + std::to_string(i) + "]";
        if (!item.is_object()) {
            errors.push_back(field + ": expected an object");
            continue;
        }
        Entry entry;
        auto type = item.find("SkinType");
        if (type == item.end()) {
            errors.push_back(field + ".SkinType: missing");
            continue;
        }
        std::optional<SkinType> skinType =
            type->is_string() ? TypeNamed(type->get<std::string>()) : std::nullopt;
        if (!skinType) {
            errors.push_back(field + ".SkinType: expected one of Weapon, BodyForm, Hat, Material");
            continue;
        }
        entry.type = *skinType;
        auto id = item.find("ID");
        if (id == item.end()) {
            errors.push_back(field + ".ID: missing");
            continue;
        }
        if (!id->is_number_integer() || id->get<int64_t>() < 0 ||
            id->get<int64_t>() > std::numeric_limits<int32_t>::max()) {
            errors.push_back(field + ".ID: expected a whole number of 0 or more");
            continue;
        }
        entry.id = static_cast<int>(id->get<int64_t>());
        sequence.skins.push_back(entry);
    }
    return sequence;
}

}  // namespace zb
