#include "src/gameplay/world/WorldTemplates.h"

#include <algorithm>

#include "engine/assets/AssetLoader.h"
#include "engine/log/Log.h"
#include "engine/prefs/JsonReader.h"
#include "src/core/level/LevelManager.h"
#include "src/core/loading/LevelTemplateRegistry.h"
#include "src/gameplay/world/EnvironmentBuilder.h"
#include "src/gameplay/world/EnvironmentTemplateParser.h"
#include "src/gameplay/world/LevelBuilder.h"
#include "src/gameplay/world/LevelTemplateParser.h"

namespace zb {
namespace {

/// The file's "kind", or empty when it has none readable.
std::string KindOf(const std::string& text) {
    // The reason in `why` is dropped: unreadable text just gets an empty kind, so Build sends it
    // down the level path, where it is parsed again and a refusal is logged.
    std::string why;
    auto doc = JsonReader::Parse(text, why);
    if (!doc || !doc->is_object()) return {};
    auto it = doc->find("kind");
    return it != doc->end() && it->is_string() ? it->get<std::string>() : std::string{};
}

}  // namespace

WorldTemplates::WorldTemplates(const AssetLoader* assets, const LevelManager* levels,
                               const EnvironmentPalette* palette, LevelBuildHooks hooks)
    : _assets(assets), _levels(levels), _palette(palette), _hooks(std::move(hooks)) {}

void WorldTemplates::Register(LevelTemplateRegistry& registry) const {
    // The bool result is discarded here, so a failed build shows only in the log.
    registry.SetFallback([self = *this](GameObject& root, const AssetText& data) { self.Build(root, data); });
}

void WorldTemplates::RegisterEnvironments(LevelTemplateRegistry& registry) const {
    registry.SetFallback(
        [self = *this](GameObject& root, const AssetText& data) { self.BuildEnvironmentFile(root, data); });
}

bool WorldTemplates::Build(GameObject& root, const AssetText& data) const {
    if (KindOf(data.text) == "environment") return BuildEnvironmentFile(root, data);
    return BuildLevelFile(root, data);
}

bool WorldTemplates::BuildEnvironmentFile(GameObject& root, const AssetText& data) const {
    LoadResult<EnvironmentTemplate> env =
        EnvironmentTemplateParser::Parse(data.text, data.ref.path, _palette);
    if (!env.ok()) {
        Log::Error(env.error + "; the environment is left empty");
        return false;
    }
    EnvironmentBuilder::Build(root, *env.value, _palette);
    return true;
}

std::vector<LevelTemplateRef> WorldTemplates::StandIns(const std::string& failedAsset) const {
    std::vector<LevelTemplateRef> out;
    if (!_levels) return out;
    std::vector<LevelTemplateRef> all = _levels->tutorialLevels;
    all.insert(all.end(), _levels->startingLevels.begin(), _levels->startingLevels.end());
    all.insert(all.end(), _levels->randomLevels.begin(), _levels->randomLevels.end());
    // Ends just past the last entry that uses the failed asset, or stays 0 when no entry does, so
    // the whole list is tried. With tutorial T, starting S and random R1, R2, a failed S gives R1,
    // R2; a failed R2 sets this to 4, past the end, and R1 comes from the loop over the random
    // levels alone.
    size_t from = 0;
    for (size_t i = 0; i < all.size(); ++i)
        if (LevelTemplateRegistry::AssetFor(all[i]).path == failedAsset) from = i + 1;
    // Both loops add through this check, so a random level queued by the first is not queued again
    // by the second.
    auto add = [&](const LevelTemplateRef& ref) {
        if (LevelTemplateRegistry::AssetFor(ref).path == failedAsset) return;
        if (std::find(out.begin(), out.end(), ref) == out.end()) out.push_back(ref);
    };
    for (size_t i = from; i < all.size(); ++i) add(all[i]);
    for (const LevelTemplateRef& ref : _levels->randomLevels) add(ref);
    return out;
}

bool WorldTemplates::BuildLevelFile(GameObject& root, const AssetText& data) const {
    LoadResult<LevelTemplate> level = LevelTemplateParser::Parse(data.text, data.ref.path);
    if (level.ok()) {
        LevelBuilder::Build(root, *level.value, _hooks);
        return true;
    }
    Log::Error(level.error);
    if (!_assets) return false;
    for (const LevelTemplateRef& ref : StandIns(data.ref.path)) {
        const AssetText other = _assets->Load(LevelTemplateRegistry::AssetFor(ref));
        if (!other.ok) continue;
        LoadResult<LevelTemplate> next = LevelTemplateParser::Parse(other.text, other.ref.path);
        if (!next.ok()) continue;
        Log::Warning(data.ref.path + " was refused; " + other.ref.path + " is played in its place");
        LevelBuilder::Build(root, *next.value, _hooks);
        return true;
    }
    Log::Error(data.ref.path + " was refused and no other level loads; the level is empty");
    return false;
}

}  // namespace zb
