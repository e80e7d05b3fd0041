#pragma once
#include <filesystem>
#include <memory>

namespace zb {

class World;
class Container;
class ContentLoader;
class EnemySpawner;
class EnemyGoldBuilder;
class PlayerBuilder;
class EnvironmentPalette;
class WorldTemplates;

/// The level content of the game: the enemy kinds, the environment palette and the level and
/// environment builders, plugged into the content loader.
class GameContent {
public:
    GameContent();
    ~GameContent();

    /// Loads the data (errors are logged with their file and field) and registers the builders.
    /// `project` is the project scope (level manager, assets). False when the hero, the enemies
    /// or the gold enemy did not load: no level can be played without them.
    bool Install(World& world, const Container& project, ContentLoader& loader,
                 const std::filesystem::path& assets);

private:
    std::shared_ptr<EnemySpawner> _spawner;
    std::shared_ptr<PlayerBuilder> _player;
    std::shared_ptr<EnemyGoldBuilder> _gold;
    std::unique_ptr<EnvironmentPalette> _palette;
    std::unique_ptr<WorldTemplates> _templates;
};

}  // namespace zb
