// Shoots the town screen of the booted game for a look by eye (not a test):
//   zb_town_screenshots STATE LANGUAGE OUT.png [WIDTH HEIGHT]
// STATE: none (no lot built), some (three built, the next one selected) or all; LANGUAGE: en or
// zh. Run with SDL_VIDEODRIVER=offscreen when there is no display.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/EngineServices.h"
#include "app/GameSceneBootstrap.h"
#include "engine/platform/RenderApp.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/World.h"
#include "engine/text/Localization.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/UiSystem.h"
#include "src/core/EventManager.h"
#include "src/core/GameInitializer.h"
#include "src/core/loading/ContentLoader.h"
#include "src/install/ProjectInstaller.h"
#include "src/meta/town/MetaBuilding.h"
#include "src/meta/town/MetaManager.h"
#include "src/meta/town/MetaScreen.h"
#include "src/save/GameSaveManager.h"
#include "src/ui/UIFacade.h"

namespace {

using namespace zb;

constexpr float kFrame = 1.0f / 60.0f;

struct Shooter {
    std::unique_ptr<World> world = std::make_unique<World>(7);
    std::unique_ptr<FrameLoop> loop = std::make_unique<FrameLoop>(*world);
    std::unique_ptr<EngineServices> services;
    std::unique_ptr<RenderApp> render;
    std::unique_ptr<GameSceneBootstrap> scene;
    std::unique_ptr<ProjectInstaller> project;
    ContentLoader* loader = nullptr;
    int loads = 0;

    ~Shooter() {
        render.reset();
        world.reset();
        project.reset();
        scene.reset();
        services.reset();
    }

    bool Boot(const std::filesystem::path& assets, const std::filesystem::path& dataDir, int width, int height) {
        EngineServiceSettings settings;
        settings.dataDir = dataDir;
        settings.assetsDir = assets;
        settings.headless = true;
        services = std::make_unique<EngineServices>(*world, *loop, settings);
        std::string error;
        RenderAppSettings window;
        window.window.width = width;
        window.window.height = height;
        render = RenderApp::Create(*world, *loop, window, &error);
        if (!render) {
            std::fprintf(stderr, "no GL context: %s\n", error.c_str());
            return false;
        }
        services->ui().SetScreenSize({static_cast<float>(render->window().drawableWidth()),
                                      static_cast<float>(render->window().drawableHeight())});
        EventManager::Subscribe(EventName::LevelLoaded, EventAction::Keyed(nullptr, 1, [this] { ++loads; }));
        Scene& bootstrap = world->CreateScene("Bootstrap");
        scene = std::make_unique<GameSceneBootstrap>(*world);
        loader = &bootstrap.CreateGameObject("ContentLoader").AddComponent<ContentLoader>();
        loader->SetGameSceneFactory([this](const AssetText& d) { return scene->Build(d); });
        project = std::make_unique<ProjectInstaller>(*world, bootstrap, *loader);
        project->InstallBindings();
        scene->SetProjectScope(project->container());
        project->gameInitializer().Init();
        return Until([this] { return loads >= 1; }, 10);
    }

    void Frame() {
        render->PumpEvents();
        loop->Step(kFrame);
        render->Present();
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) Frame();
    }
    bool Until(const std::function<bool()>& done, float maxSeconds = 8) {
        for (int i = 0; i < static_cast<int>(maxSeconds * 60); ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    bool Shoot(const std::string& file) {
        render->PumpEvents();
        loop->Step(kFrame);
        const bool ok = render->WriteScreenshot(file);
        render->Present();
        return ok;
    }
    MetaManager& town() { return *world->FindObjectOfType<MetaManager>(true); }
    MetaScreen& screen() { return *world->FindObjectOfType<MetaScreen>(true); }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s none|some|all LANGUAGE OUT.png [WIDTH HEIGHT]\n", argv[0]);
        return 2;
    }
    const std::string state = argv[1], language = argv[2], out = argv[3];
    const int width = argc > 5 ? std::atoi(argv[4]) : 720, height = argc > 5 ? std::atoi(argv[5]) : 1280;
    if (state != "none" && state != "some" && state != "all") {
        std::fprintf(stderr, "unknown state %s\n", state.c_str());
        return 2;
    }
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const char* assetsEnv = std::getenv("ZB_ASSETS");
    const std::filesystem::path assets = assetsEnv && *assetsEnv ? assetsEnv : "data";
    const std::filesystem::path dataDir = std::filesystem::temp_directory_path() / ("zb_town_shot_" + state + language);
    std::filesystem::remove_all(dataDir);

    int rc = 1;
    {
        Shooter s;
        if (!s.Boot(assets, dataDir, width, height)) return 1;
        s.world->services().Resolve<Localization>().SetLanguage(language);
        GameSaveManager& save = s.project->container().Resolve<GameSaveManager>();
        save.GameSaveData.OverallLevel = 9;
        save.AddCurrency(CurrencyType::Soft, 12000);
        save.AddCurrency(CurrencyType::Hard, 60);
        MetaManager& town = s.town();
        const int built = state == "none" ? 0 : state == "some" ? 3 : town.LotCount();
        // Built lots take the coin, gem and video variants in turn.
        for (int id = 0; id < built; ++id) {
            town.SelectMetaBuilding(id);
            const auto variant = MetaBuildingState(1 + id % 3);
            if (variant == MetaBuildingState::BuildingForCoins) save.AddCurrency(CurrencyType::Soft, town.MetaConfig().GetBuildingSettingsByID(id)->PriceInCoins());
            if (variant == MetaBuildingState::BuildingForGems) save.AddCurrency(CurrencyType::Hard, town.MetaConfig().GetBuildingSettingsByID(id)->PriceInGems());
            town.BuyMetaBuildingButton(variant);
        }
        town.SetCurrentSelectMetaBuilding(nullptr);
        s.screen().CloseBuyButtons();
        if (built > 0) save.AccrueTownIncome(186.5, 3);
        s.scene->uiFacade()->OpenMetaScreen();
        s.Seconds(1.5f);
        if (state == "some") {
            town.SelectMetaBuilding(built);
            s.Seconds(0.6f);
        } else {
            s.Seconds(1.2f);  // the celebrations settle
        }
        rc = s.Shoot(out) ? 0 : 1;
    }
    std::filesystem::remove_all(dataDir);
    return rc;
}
