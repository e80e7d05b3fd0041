#include "src/install/GameSceneInstaller.h"

#include "engine/scene/Scene.h"
#include "src/core/GameStateCollaborators.h"
#include "src/core/GameStateManager.h"
#include "src/feedback/AudioSourceManager.h"
#include "src/gameplay/FloatingNumberSeam.h"
#include "src/gameplay/enemies/KillComboSeam.h"
#include "src/gameplay/player/camera/CameraController.h"
#include "src/gameplay/player/camera/SlowMoPraiseSeam.h"
#include "src/ui/CameraModeSeam.h"
#include "src/ui/UIFacade.h"
#include "src/ui/hud/CurrencyAnimator.h"

namespace zb {

GameSceneInstaller::GameSceneInstaller(Scene& gameScene, const Container& projectScope,
                                       GameStateCollaborators& collaborators,
                                       CameraModeSeam* cameraController)
    : _scene(gameScene),
      _collaborators(collaborators),
      _cameraController(cameraController),
      _container(&projectScope) {}

void GameSceneInstaller::InstallBindings(const SceneContent& content) {
    _scene.SetInjector(&_container);
    // One instantiation: the scene's objects and the services are all bound before anything is
    // injected or woken.
    _scene.Instantiate(
        "GameSceneContext",
        [&](GameObject& root) {
            if (content) content(root);
            // What the state machine calls into goes first: the services below reach it through it.
            _container.Bind<GameStateCollaborators>(_collaborators);
            // 1 UIFacade: found in the hierarchy, inactive objects included.
            if (auto* ui = _scene.FindObjectOfType<UIFacade>(true)) _container.Bind<UIFacade>(*ui);
            // 2 CameraController: found in the hierarchy (the given seam stands in without one).
            if (auto* camera = _scene.FindObjectOfType<CameraController>(true)) {
                _container.Bind<CameraController>(*camera);
                _container.Bind<CameraModeSeam>(*camera);
                _container.Bind<CameraEffectsSeam>(*camera);
            } else if (_cameraController) {
                _container.Bind<CameraModeSeam>(*_cameraController);
            }
            // 3 GameStateManager: a new object.
            GameObject& go = _scene.CreateGameObject("GameStateManager", &root.transform());
            _gameStateManager = &go.AddComponent<GameStateManager>();
            _container.Bind<GameStateManager>(*_gameStateManager);
            // 4 AudioSourceManager: found in the hierarchy.
            if (auto* sound = _scene.FindObjectOfType<AudioSourceManager>(true))
                _container.Bind<AudioSourceManager>(*sound);
            // 5 CurrencyAnimator: found in the hierarchy.
            if (auto* animator = _scene.FindObjectOfType<CurrencyAnimator>(true))
                _container.Bind<CurrencyAnimator>(*animator);
            // The HUD's kill combo and slow-motion praise, wherever the interface put them.
            if (auto* combo = _scene.FindObjectOfType<KillComboSeam>(true))
                _container.Bind<KillComboSeam>(*combo);
            if (auto* praise = _scene.FindObjectOfType<SlowMoPraiseSeam>(true))
                _container.Bind<SlowMoPraiseSeam>(*praise);
            if (auto* numbers = _scene.FindObjectOfType<FloatingNumberSeam>(true))
                _container.Bind<FloatingNumberSeam>(*numbers);
        },
        nullptr, &_container);
}

}  // namespace zb
