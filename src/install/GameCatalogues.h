#pragma once
#include "src/core/level/LevelLists.h"
#include "src/save/SkinCatalogue.h"

namespace zb {

class Container;

/// The data the project services are built from, read from the game's data directory. A file that
/// is missing or broken is logged with its name and field, and its part stays empty.
struct GameCatalogues {
    SkinCatalogue skins;
    LevelLists levels;

    /// Reads through the AssetLoader bound in `services` (none bound: everything empty, logged).
    static GameCatalogues Load(const Container& services);
};

}  // namespace zb
