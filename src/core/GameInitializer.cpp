/*
 * Takes the scene loader from the container, then on Init() sets the target frame rate, creates
 * the event map and loads the game scene. Injection must come before Init(), which asserts it.
 */
#include "src/core/GameInitializer.h"

#include "engine/inject/Container.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "src/core/EventManager.h"
#include "src/core/IGameSceneLoader.h"

namespace zb {

void GameInitializer::Construct(IGameSceneLoader& loader) {
    contentLoader = &loader;
}

void GameInitializer::Inject(const Container& container) {
    Construct(container.Resolve<IGameSceneLoader>());
}

void GameInitializer::Init() {
    world().time().targetFrameRate = 60;
    EventManager::Init();
    ZB_ASSERT(contentLoader != nullptr, "GameInitializer.Init before injection");
    contentLoader->LoadGameScene();
}

}  // namespace zb
