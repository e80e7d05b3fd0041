#pragma once
#include "engine/inject/Container.h"

namespace zb {

class Scene;
class GameStateCollaborators;
class GameStateManager;

/// The game scene's injection scope; its parent is the project scope. Bindings are single and
/// non-lazy: each service exists and is injected once InstallBindings returns.
class GameSceneInstaller {
public:
    /// `collaborators` stands for the switchboard, camera, sound, haptics, save and channel
    /// services until they are bound here themselves.
    GameSceneInstaller(Scene& gameScene, const Container& projectScope,
                       GameStateCollaborators& collaborators);

    /// Binds in order; components created in the game scene from then on are injected from this
    /// scope.
    void InstallBindings();

    const Container& container() const { return _container; }
    GameStateManager& gameStateManager() const { return *_gameStateManager; }

private:
    Scene& _scene;
    GameStateCollaborators& _collaborators;
    Container _container;
    GameStateManager* _gameStateManager = nullptr;
};

}  // namespace zb
