#pragma once
#include <string>
#include <vector>

#include "src/core/level/LevelTemplateRef.h"
#include "src/gameplay/world/LevelBuildHooks.h"

namespace zb {

class AssetLoader;
class EnvironmentPalette;
class GameObject;
class LevelManager;
class LevelTemplateRegistry;
struct AssetText;

/// The content loader's builder for level and environment files. A file says which it is
/// ("kind": "level" or "environment"). A level file that is refused (a missing field, an unknown
/// enemy kind ...) is logged with the file and the field, and the next level of the lists that
/// loads is built in its place, so the game goes on; a refused environment leaves its root empty.
class WorldTemplates {
public:
    /// `assets` reads the stand-in levels; `levels` gives the order they are tried in. Both, like
    /// `palette`, live in the project scope and outlive the registry.
    WorldTemplates(const AssetLoader* assets, const LevelManager* levels, const EnvironmentPalette* palette,
                   LevelBuildHooks hooks = {});

    /// Makes this the registry's fallback builder (a copy is kept there).
    void Register(LevelTemplateRegistry& registry) const;
    /// Makes this the fallback of the environments' registry: every file there is read as an
    /// environment, so a damaged one is reported and never replaced by a level.
    void RegisterEnvironments(LevelTemplateRegistry& registry) const;

    /// Builds the file's level or environment under `root`. False when nothing could be built.
    bool Build(GameObject& root, const AssetText& data) const;

    /// The levels tried, in order, when `failed` is refused: those after it in the tutorial,
    /// starting and random lists, then the random levels from the start.
    std::vector<LevelTemplateRef> StandIns(const std::string& failedAsset) const;

private:
    bool BuildLevelFile(GameObject& root, const AssetText& data) const;
    bool BuildEnvironmentFile(GameObject& root, const AssetText& data) const;

    const AssetLoader* _assets;
    const LevelManager* _levels;
    const EnvironmentPalette* _palette;
    LevelBuildHooks _hooks;
};

}  // namespace zb
