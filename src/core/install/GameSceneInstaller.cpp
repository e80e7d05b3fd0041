#include "src/core/install/GameSceneInstaller.h"

#include "engine/scene/Scene.h"
#include "src/core/GameStateCollaborators.h"
#include "src/core/GameStateManager.h"

namespace zb {

GameSceneInstaller::GameSceneInstaller(Scene& gameScene, const Container& projectScope,
                                       GameStateCollaborators& collaborators)
    : _scene(gameScene), _collaborators(collaborators), _container(&projectScope) {}

void GameSceneInstaller::InstallBindings() {
    // 1 UIFacade and 2 CameraController: found in the scene's hierarchy once they exist. Until
    // then the state machine's collaborators stand in for them (and for sound, haptics, the
    // save manager and the channel manager).
    _container.Bind<GameStateCollaborators>(_collaborators);
    _scene.SetInjector(&_container);

    // 3 GameStateManager: a new object, injected before its Awake.
    GameObject& go = _scene.Instantiate(
        "GameStateManager", [](GameObject& root) { root.AddComponent<GameStateManager>(); }, nullptr,
        &_container);
    _gameStateManager = go.GetComponent<GameStateManager>();
    _container.Bind<GameStateManager>(*_gameStateManager);

    // 4 AudioSourceManager and 5 CurrencyAnimator: found in the hierarchy once they exist.
}

}  // namespace zb
