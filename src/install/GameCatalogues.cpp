/*
 * Loads the skin catalogue and the level lists from the data directory, each on its own, so a
 * failure in one is logged and leaves the other intact.
 */
#include "src/install/GameCatalogues.h"

#include "engine/assets/AssetLoader.h"
#include "engine/inject/Container.h"
#include "engine/log/Log.h"
#include "src/core/level/LevelListLoader.h"
#include "src/save/CatalogueLoader.h"

namespace zb {

GameCatalogues GameCatalogues::Load(const Container& services) {
    GameCatalogues c;
    auto* assets = services.TryResolve<AssetLoader>();
    if (!assets) {
        Log::Error("no game data directory: the skin catalogue and level lists are empty");
        return c;
    }
    std::string error;
    if (auto skins = CatalogueLoader::LoadSkins(assets->dataDir() / "catalogues" / "skins.json", error))
        c.skins = std::move(*skins);
    else
        Log::Error(error);
    // Both loads share this string; clearing it keeps a skin error out of the level lists'
    // message.
    error.clear();
    if (auto levels = LevelListLoader::Load(assets->dataDir() / "levels" / "lists" / "levels.json", error))
        c.levels = std::move(*levels);
    else
        Log::Error(error);
    return c;
}

}  // namespace zb
