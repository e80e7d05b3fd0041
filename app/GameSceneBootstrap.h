#pragma once
#include <functional>
#include <memory>

#include "src/core/IGameSceneLoader.h"

namespace zb {

class World;
class Container;
class GameSceneInstaller;
class NullGameStateCollaborators;
class GameStateManager;

/// Loads the game scene and installs its scope. Placeholder for the content loader, which will
/// also load levels behind the transition curtains; until it lands the game scene holds no level.
class GameSceneBootstrap : public IGameSceneLoader {
public:
    explicit GameSceneBootstrap(World& world);
    ~GameSceneBootstrap() override;

    /// The project scope the game scope hangs under (set once the project scope exists).
    void SetProjectScope(const Container& project) { _project = &project; }
    /// Called with the new state machine once the game scene is installed (the trace hooks it).
    void OnInstalled(std::function<void(GameStateManager&)> f) { _onInstalled = std::move(f); }

    void LoadGameScene() override;
    GameStateManager* gameStateManager() const;

private:
    World& _world;
    const Container* _project = nullptr;
    std::unique_ptr<NullGameStateCollaborators> _collaborators;
    std::unique_ptr<GameSceneInstaller> _installer;
    std::function<void(GameStateManager&)> _onInstalled;
};

}  // namespace zb
