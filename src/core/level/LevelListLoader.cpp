/*
 * Turns the level list JSON into a LevelLists: Load reads the file and hands its text to Parse,
 * which walks the document field by field. The small helpers check one shape at a time and throw
 * ListError with the path of the faulty field. Parse catches it, puts the file name in front and
 * returns nullopt, so the first fault ends the pass and a half-filled result never gets out.
 */
#include "src/core/level/LevelListLoader.h"

#include "engine/prefs/DurableFile.h"
#include "engine/prefs/JsonReader.h"
#include "engine/prefs/PosixFileSystem.h"

namespace zb {
namespace {

using Json = nlohmann::ordered_json;

struct ListError {
    std::string message;
};

// `at` is the path of `obj` itself and is empty for the root, so a missing key reads
// "environmentDatas[2].name: missing" inside an entry but "randomLevels: missing" at the top. The
// returned reference points into the parsed document and must not outlive it.
const Json& Field(const Json& obj, const std::string& at, const char* key) {
    if (!obj.is_object()) throw ListError{at + ": expected an object"};
    auto it = obj.find(key);
    if (it == obj.end()) throw ListError{(at.empty() ? "" : at + ".") + key + ": missing"};
    return *it;
}

std::string Text(const Json& v, const std::string& at) {
    if (!v.is_string()) throw ListError{at + ": expected a text"};
    return v.get<std::string>();
}

// Keeps the order of the file, which the level choice later indexes by counter, and keeps
// duplicates too.
std::vector<LevelTemplateRef> Refs(const Json& root, const char* key, bool needOne) {
    const Json& a = Field(root, "", key);
    if (!a.is_array()) throw ListError{std::string(key) + ": expected a list of level names"};
    if (needOne && a.empty()) throw ListError{std::string(key) + ": needs at least one level"};
    std::vector<LevelTemplateRef> out;
    for (size_t i = 0; i < a.size(); ++i) {
        std::string at = std::string(key) + "[" + std::to_string(i) + "]";
        std::string id = Text(a[i], at);
        if (id.empty()) throw ListError{at + ": empty level name"};
        out.push_back({id});
    }
    return out;
}

EnvironmentData Environment(const Json& e, const std::string& at) {
    EnvironmentData d;
    d.name = Text(Field(e, at, "name"), at + ".name");
    d.environmentTemplate.assetId = Text(Field(e, at, "environmentTemplate"), at + ".environmentTemplate");
    if (d.environmentTemplate.IsEmpty()) throw ListError{at + ".environmentTemplate: empty"};
    // The sky and the textures may be left out (none).
    auto optional = [&](const char* key, std::string& out) {
        // The const operator[] needs the key to exist, so contains has to come first. A key that
        // is present must hold a text; null is refused.
        if (e.contains(key)) out = Text(e[key], at + "." + key);
    };
    optional("skyBox", d.skyBox);
    optional("MainTexture", d.MainTexture);
    optional("NatureTexture", d.NatureTexture);
    return d;
}

}  // namespace

std::optional<LevelLists> LevelListLoader::Parse(std::string_view text, const std::string& fileName,
                                                 std::string& error) {
    std::string why;
    std::optional<Json> doc = JsonReader::Parse(text, why);
    if (!doc) {
        error = fileName + ": does not parse: " + why;
        return std::nullopt;
    }
    try {
        const Json& root = *doc;
        LevelLists l;
        // The tutorial and starting pools may be empty because the choice falls through to the
        // random pool, which is why only that one needs an entry.
        l.tutorialLevels = Refs(root, "tutorialLevels", false);
        l.startingLevels = Refs(root, "startingLevels", false);
        l.randomLevels = Refs(root, "randomLevels", true);
        const Json& envs = Field(root, "", "environmentDatas");
        if (!envs.is_array() || envs.empty())
            throw ListError{"environmentDatas: needs at least one environment"};
        for (size_t i = 0; i < envs.size(); ++i)
            l.environmentDatas.push_back(Environment(envs[i], "environmentDatas[" + std::to_string(i) + "]"));
        const Json& interval = Field(root, "", "environmentChangeInterval");
        // The type is tested before the value is read, so 2.0 or "2" is refused. The range is
        // checked in 64 bits, so the cast below cannot cut the number.
        if (!interval.is_number_integer() || interval.get<int64_t>() < 1 || interval.get<int64_t>() > 1000000)
            throw ListError{"environmentChangeInterval: expected a whole number of levels, at least 1"};
        l.environmentChangeInterval = int32_t(interval.get<int64_t>());
        // Without this key the reference stays empty, which means no override. Unlike
        // debugEnvironment, a null here is an error.
        if (root.contains("debugLevel")) l.debugLevel.assetId = Text(root["debugLevel"], "debugLevel");
        if (root.contains("debugEnvironment") && !root["debugEnvironment"].is_null())
            l.debugEnvironment = Environment(root["debugEnvironment"], "debugEnvironment");
        return l;
    } catch (const ListError& e) {
        error = fileName + ": " + e.message;
    }
    return std::nullopt;
}

std::optional<LevelLists> LevelListLoader::Load(const std::filesystem::path& file, std::string& error) {
    DurableFile::ReadResult r = DurableFile::Read(PosixFileSystem::Instance(), file, 1 << 20);
    if (r.status != DurableFile::ReadStatus::Ok) {
        error = file.string() + ": " +
                (r.status == DurableFile::ReadStatus::Missing ? "missing" : r.error.message());
        return std::nullopt;
    }
    return Parse(r.text, file.string(), error);
}

}  // namespace zb
