/*
 * Loads the hero, enemy, gold enemy and palette data, binds each result as a world service, then
 * hands the level and environment builders to the content loader. A failed load is logged and the
 * remaining steps still run, so one pass reports every broken data set. The templates take the
 * palette by pointer, so the palette step has to come before them.
 */
#include "app/GameContent.h"

#include "engine/assets/AssetLoader.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "src/core/level/LevelManager.h"
#include "src/core/loading/ContentLoader.h"
#include "src/gameplay/collectibles/PropBuilder.h"
#include "src/gameplay/enemies/EnemySpawner.h"
#include "src/gameplay/enemies/gold/EnemyGoldBuilder.h"
#include "src/gameplay/player/controller/PlayerBuilder.h"
#include "src/gameplay/player/controller/PlayerLevelHook.h"
#include "src/gameplay/player/health/MedKitBuilder.h"
#include "src/gameplay/world/EnvironmentPalette.h"
#include "src/gameplay/world/WorldTemplates.h"

namespace zb {

// Defined here rather than in the header, where the owned types are only forward declared and a
// unique_ptr could not delete them.
GameContent::GameContent() = default;
GameContent::~GameContent() = default;

bool GameContent::Install(World& world, const Container& project, ContentLoader& loader,
                          const std::filesystem::path& assets) {
    bool complete = true;
    if (auto spawner = EnemySpawner::Load(assets.string()); spawner.ok()) {
        _spawner = *spawner.value;
        world.services().Bind<EnemySpawner>(*_spawner);
    } else {
        Log::Error(spawner.error);
        complete = false;
    }
    if (auto palette = EnvironmentPalette::LoadFile(assets / "environments" / "lists" / "palette.json");
        palette.ok())
        _palette = std::make_unique<EnvironmentPalette>(std::move(*palette.value));
    else {
        Log::Error(palette.error);
        // An empty palette takes the place of a failed one, so the binding, the sky lookup and the
        // templates below have an object to use. The result stays true, since levels can be played
        // without the palette data.
        _palette = std::make_unique<EnvironmentPalette>();
    }
    world.services().Bind<EnvironmentPalette>(*_palette);
    // The lookup keeps a raw pointer to the palette owned here, so this object must live as long
    // as the loader may call it.
    loader.SetSkyLookup([p = _palette.get()](const std::string& name) { return p->SkyFor(name); });

    if (auto player = PlayerBuilder::Load(assets.string()); player.ok()) {
        _player = *player.value;
        world.services().Bind<PlayerBuilder>(*_player);
    } else {
        Log::Error(player.error);
        complete = false;
    }
    if (auto gold = EnemyGoldBuilder::Load(assets.string()); gold.ok()) {
        _gold = *gold.value;
        world.services().Bind<EnemyGoldBuilder>(*_gold);
    } else {
        Log::Error(gold.error);
        complete = false;
    }
    LevelBuildHooks hooks;
    hooks.buildPlayer = BuildPlayerAtSpawn;
    hooks.buildMedKit = BuildMedKit;
    hooks.buildProp = BuildProp;
    hooks.buildEnemyGold = BuildEnemyGold;
    _templates = std::make_unique<WorldTemplates>(world.services().TryResolve<AssetLoader>(),
                                                  project.TryResolve<LevelManager>(), _palette.get(), hooks);
    // Registration happens even when a load above failed; the caller learns of that only from the
    // return value.
    _templates->Register(loader.levelTemplates());
    _templates->RegisterEnvironments(loader.environmentTemplates());
    return complete;
}

}  // namespace zb
