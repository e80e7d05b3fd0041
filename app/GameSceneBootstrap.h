#pragma once
#include <functional>
#include <memory>

#include "src/ui/GameInterface.h"

namespace zb {

class World;
class Container;
class Scene;
class GameSceneInstaller;
class ForwardingGameStateCollaborators;
class NullCameraModeSeam;
class GameStateManager;
class UIFacade;
struct AssetText;

/// Makes the game scene from its data (data/ui/GameScene.json): the placeholder world (camera,
/// sun, sky, a round ground), the content parent levels load under, the sound service, the
/// interface with the gameplay HUD and the currency bar, and the currency animator, then installs
/// the scene's scope. The content loader calls Build when it has read
/// the scene's data; a previous game scene is replaced.
class GameSceneBootstrap {
public:
    explicit GameSceneBootstrap(World& world);
    ~GameSceneBootstrap();

    /// The project scope the game scope hangs under (set once the project scope exists).
    void SetProjectScope(const Container& project) { _project = &project; }
    /// Called with the new state machine once the game scene is installed (the trace hooks it).
    void OnInstalled(std::function<void(GameStateManager&)> f) { _onInstalled = std::move(f); }

    /// Extra screens beside the gameplay HUD and the currency bar (tests add stand-ins).
    void SetInterfaceLayers(GameInterface::Layers layers) { _layers = std::move(layers); }

    /// The content loader's game-scene factory. nullptr (logged) before the project scope exists.
    Scene* Build(const AssetText& sceneData);

    GameStateManager* gameStateManager() const;
    UIFacade* uiFacade() const { return _uiFacade; }

private:
    World& _world;
    const Container* _project = nullptr;
    std::unique_ptr<ForwardingGameStateCollaborators> _collaborators;
    std::unique_ptr<NullCameraModeSeam> _camera;
    std::unique_ptr<GameSceneInstaller> _installer;
    UIFacade* _uiFacade = nullptr;
    GameInterface::Layers _layers;
    std::function<void(GameStateManager&)> _onInstalled;
};

}  // namespace zb
