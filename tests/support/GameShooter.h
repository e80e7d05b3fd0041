#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/GameContent.h"
#include "src/ui/GameInterface.h"

namespace zb {

class ContentLoader;
class EngineServices;
class FrameLoop;
class GameSaveManager;
class GameSceneBootstrap;
class GameStateManager;
class Localization;
class Prefs;
class ProjectInstaller;
class RenderApp;
class UIFacade;
class World;

/// What a screenshot tool boots.
struct GameShotSettings {
    std::filesystem::path assets;
    std::filesystem::path dataDir;
    int width = 720;
    int height = 1280;
    /// The real levels (a hero to dress in the shop view); otherwise each level is what
    /// `configure` makes of it, or nothing.
    bool realLevels = false;
    /// Extra screens for the interface.
    GameInterface::Layers layers;
    /// Sees the content loader before the project scope (level template fallbacks).
    std::function<void(ContentLoader&)> configure;
};

/// The booted game drawn into an offscreen GL window, for the tools that shoot its screens for
/// a look by eye (not tests): start-up as the app does it, fixed 1/60 s frames, and a picture of
/// the next frame on Shoot.
class GameShooter {
public:
    GameShooter();
    ~GameShooter();

    /// Boots and waits for the first level; false (said on stderr) without a GL context or level.
    bool Boot(const GameShotSettings& settings);

    void Frame();
    void Seconds(float s);
    /// Frames until `done` holds, at most `maxSeconds`; whether it did.
    bool Until(const std::function<bool()>& done, float maxSeconds = 8);
    /// Steps one more frame and writes it as a PNG.
    bool Shoot(const std::string& file);

    World& world() { return *_world; }
    EngineServices& services() { return *_services; }
    GameSceneBootstrap& scene() { return *_scene; }
    ProjectInstaller& project() { return *_project; }
    GameSaveManager& save();
    Prefs& prefs();
    Localization& localization();
    UIFacade& facade();
    GameStateManager& state();
    template <class T>
    T& Find();

    /// For a tool's main(): offscreen drawing when there is no display, the game data from
    /// ZB_ASSETS (else ./data), an emptied data folder named after `tag` in the temp folder, and
    /// the window size from the optional arguments WIDTH HEIGHT at `argv[sizeAt]`.
    static GameShotSettings Prepare(const std::string& tag, int argc, char** argv, int sizeAt);

private:
    std::unique_ptr<World> _world;
    std::unique_ptr<FrameLoop> _loop;
    std::unique_ptr<EngineServices> _services;
    std::unique_ptr<RenderApp> _render;
    std::unique_ptr<GameSceneBootstrap> _scene;
    std::unique_ptr<ProjectInstaller> _project;
    GameContent _content;
    int _loads = 0;
};

}  // namespace zb

#include "engine/scene/World.h"

template <class T>
T& zb::GameShooter::Find() {
    return *_world->FindObjectOfType<T>(true);
}
