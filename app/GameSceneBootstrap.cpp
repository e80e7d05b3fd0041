#include "app/GameSceneBootstrap.h"

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "src/core/GameStateManager.h"
#include "src/core/NullGameStateCollaborators.h"
#include "src/core/install/GameSceneInstaller.h"

namespace zb {

GameSceneBootstrap::GameSceneBootstrap(World& world) : _world(world) {}

GameSceneBootstrap::~GameSceneBootstrap() = default;

void GameSceneBootstrap::LoadGameScene() {
    if (!_project) {
        Log::Error("the game scene was asked for before the project scope exists");
        return;
    }
    if (Scene* old = _world.FindScene("Game")) _world.UnloadScene(*old);
    Scene& game = _world.CreateScene("Game");
    _collaborators = std::make_unique<NullGameStateCollaborators>();
    _installer = std::make_unique<GameSceneInstaller>(game, *_project, *_collaborators);
    _installer->InstallBindings();
    Log::Info("game scene loaded");
    if (_onInstalled) _onInstalled(_installer->gameStateManager());
}

GameStateManager* GameSceneBootstrap::gameStateManager() const {
    return _installer ? &_installer->gameStateManager() : nullptr;
}

}  // namespace zb
