#pragma once
#include <functional>

#include "engine/inject/Container.h"

namespace zb {

class Scene;
class GameObject;
class GameStateCollaborators;
class GameStateManager;
class CameraModeSeam;

/// The game scene's injection scope; its parent is the project scope. Bindings are single and
/// non-lazy: each service exists and is injected once InstallBindings returns.
class GameSceneInstaller {
public:
    /// The scene's objects, built before the bindings are made (the interface, the sound
    /// service, the camera, the content parent); everything built is injected afterwards.
    using SceneContent = std::function<void(GameObject& root)>;

    /// `collaborators` are what the state machine calls into (the switchboard, camera, sound,
    /// haptics, save and channel services); `cameraController` serves the camera views until the
    /// camera controller is bound here itself (nullptr: no camera switches).
    GameSceneInstaller(Scene& gameScene, const Container& projectScope, GameStateCollaborators& collaborators,
                       CameraModeSeam* cameraController = nullptr);

    /// Builds `content`, binds in order, then injects and wakes everything it made. Components
    /// created in the game scene from then on are injected from this scope.
    void InstallBindings(const SceneContent& content = {});

    const Container& container() const { return _container; }
    GameStateManager& gameStateManager() const { return *_gameStateManager; }

private:
    Scene& _scene;
    GameStateCollaborators& _collaborators;
    CameraModeSeam* _cameraController;
    Container _container;
    GameStateManager* _gameStateManager = nullptr;
};

}  // namespace zb
