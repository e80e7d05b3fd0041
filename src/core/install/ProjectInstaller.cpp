#include "src/core/ProjectInstaller.h"

#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "src/core/AdManager.h"
#include "src/core/GameInitializer.h"
#include "src/core/IGameSceneLoader.h"
#include "src/core/RoutineRunner.h"

namespace zb {

ProjectInstaller::ProjectInstaller(World& world, Scene& bootstrapScene, IGameSceneLoader& contentLoader)
    : _scene(bootstrapScene), _contentLoader(contentLoader), _container(&world.services()) {}

template <class T>
T* ProjectInstaller::CreateServiceObject(const char* name) {
    // One template instantiation, so the service is injected before its Awake.
    GameObject& go = _scene.Instantiate(
        name, [](GameObject& root) { root.AddComponent<T>(); }, nullptr, &_container);
    return go.GetComponent<T>();
}

void ProjectInstaller::InstallBindings() {
    // 1 LevelManager: bound here once level selection exists.
    // 2 GameSaveManager: bound here once the save manager exists.
    // 3 SettingsSaveManager: bound here once the settings save exists.
    // 4 ContentLoader: the existing instance.
    _container.Bind<IGameSceneLoader>(_contentLoader);
    // 5 TransitionScreen: bound here once the transition screen exists.
    // 6 ShopService: bound here once the skin catalogue exists.
    // 7 InAppPurchaseService: bound here once the pack service exists.

    _scene.SetInjector(&_container);

    // The bootstrap scene's own objects. A duplicate runner or ad manager (a reinstall) destroys
    // itself, so bind the surviving instance.
    CreateServiceObject<RoutineRunner>("RoutineRunner");
    _container.Bind<RoutineRunner>(*RoutineRunner::instance);
    CreateServiceObject<AdManager>("AdManager");
    _container.Bind<AdManager>(*AdManager::instance);
    _gameInitializer = CreateServiceObject<GameInitializer>("GameInitializer");
}

}  // namespace zb
