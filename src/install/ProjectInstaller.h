#pragma once
#include <memory>

#include "engine/inject/Container.h"

namespace zb {

class World;
class Scene;
class GameInitializer;
class IGameSceneLoader;
class SaveManagerChannelAdapter;

/// The project-wide injection scope, installed once when the app starts and alive for the whole
/// run; its parent is the world's engine services. Every binding is single and non-lazy: each
/// service is created (one object carrying it) and injected while installing.
class ProjectInstaller {
public:
    /// `contentLoader` is the loader the bootstrap scene already holds; it is bound as that
    /// instance, not copied, and injected once every binding exists. When it is the game's
    /// ContentLoader it is also bound as one (and as the level manager's loaded-level source).
    ProjectInstaller(World& world, Scene& bootstrapScene, IGameSceneLoader& contentLoader);
    ~ProjectInstaller();

    /// Binds the services in order, then creates the bootstrap scene's own objects (routine
    /// runner, ad manager, game initializer). Components created in the bootstrap scene from then
    /// on are injected from this scope. The app then calls `gameInitializer().Init()` once.
    void InstallBindings();

    const Container& container() const { return _container; }
    GameInitializer& gameInitializer() const { return *_gameInitializer; }

private:
    /// The new service, or nullptr when it destroyed itself as a duplicate.
    template <class T>
    T* CreateServiceObject(const char* name);

    Scene& _scene;
    IGameSceneLoader& _contentLoader;
    Container _container;
    GameInitializer* _gameInitializer = nullptr;
    std::unique_ptr<SaveManagerChannelAdapter> _channelAdapter;
};

}  // namespace zb
