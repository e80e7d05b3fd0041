// Shoots one shop or offer screen of the booted game (real levels, so the hero stands in the shop
// view) for a look by eye (not a test):
//   zb_shop_screenshots STATE LANGUAGE OUT.png
// STATE: skin_weapons, skin_bodies, skin_hats, skin_materials, gem_skins, gem_sets, packs, try
// or wheel; LANGUAGE: en or zh. Run with SDL_VIDEODRIVER=offscreen when there is no display.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/EngineServices.h"
#include "app/GameContent.h"
#include "app/GameSceneBootstrap.h"
#include "engine/platform/RenderApp.h"
#include "engine/scene/World.h"
#include "engine/text/Localization.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/UiSystem.h"
#include "src/core/EventManager.h"
#include "src/core/GameInitializer.h"
#include "src/core/loading/ContentLoader.h"
#include "src/install/ProjectInstaller.h"
#include "src/meta/offers/FortuneWheel.h"
#include "src/meta/offers/TryScreen.h"
#include "src/meta/packs/InAppScreen.h"
#include "src/meta/shops/PremiumShopController.h"
#include "src/meta/shops/PremiumTabButton.h"
#include "src/meta/shops/ShopController.h"
#include "src/meta/shops/ShopPremiumScreen.h"
#include "src/meta/shops/ShopSkinScreen.h"
#include "src/meta/shops/TabButton.h"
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
    GameContent content;
    ContentLoader* loader = nullptr;
    int loads = 0;

    ~Shooter() {
        render.reset();
        world.reset();
        project.reset();
        scene.reset();
        services.reset();
    }

    bool Boot(const std::filesystem::path& assets, const std::filesystem::path& dataDir) {
        EngineServiceSettings settings;
        settings.dataDir = dataDir;
        settings.assetsDir = assets;
        settings.headless = true;
        services = std::make_unique<EngineServices>(*world, *loop, settings);
        std::string error;
        RenderAppSettings window;
        window.window.width = 720;
        window.window.height = 1280;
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
        content.Install(*world, project->container(), *loader, assets);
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
    template <class T>
    T& Find() {
        return *world->FindObjectOfType<T>(true);
    }
    GameSaveManager& save() { return project->container().Resolve<GameSaveManager>(); }
    UIFacade& facade() { return *scene->uiFacade(); }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s STATE LANGUAGE OUT.png\n", argv[0]);
        return 2;
    }
    const std::string state = argv[1], language = argv[2], out = argv[3];
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const char* assetsEnv = std::getenv("ZB_ASSETS");
    const std::filesystem::path assets = assetsEnv && *assetsEnv ? assetsEnv : "data";
    const std::filesystem::path dataDir = std::filesystem::temp_directory_path() / ("zb_shop_shot_" + state + language);
    std::filesystem::remove_all(dataDir);

    int rc = 1;
    {
        Shooter s;
        if (!s.Boot(assets, dataDir)) return 1;
        s.world->services().Resolve<Localization>().SetLanguage(language);
        s.save().AddCurrency(CurrencyType::Soft, 2600);  // some prices affordable, some not
        s.save().AddCurrency(CurrencyType::Hard, 210);
        s.save().UseSkin(3, SkinType::Weapon);
        s.Seconds(0.5f);
        const auto skinTab = [&](SkinType type) {
            s.facade().OpenShopSkinScreen();
            ShopController& c = *s.Find<ShopSkinScreen>()._shopController;
            for (const Ref<TabButton>& t : c.TabButtons)
                if (t->SkinType == type) c.SwitchTab(*t);
        };
        if (state == "skin_weapons") skinTab(SkinType::Weapon);
        else if (state == "skin_bodies") skinTab(SkinType::BodyForm);
        else if (state == "skin_hats") skinTab(SkinType::Hat);
        else if (state == "skin_materials") skinTab(SkinType::Material);
        else if (state == "gem_skins" || state == "gem_sets") {
            s.facade().OpenShopPremiumScreen();
            PremiumShopController& c = *s.Find<ShopPremiumScreen>()._shopController;
            if (state == "gem_sets") c.SwitchTab(*c.TabButtons[1]);
        } else if (state == "packs") s.Find<InAppScreen>().Open();
        else if (state == "try") s.Find<TryScreen>().Open();
        else if (state == "wheel") s.Find<FortuneWheel>().Open();
        else {
            std::fprintf(stderr, "unknown state %s\n", state.c_str());
            return 2;
        }
        s.Seconds(1.0f);
        rc = s.Shoot(out) ? 0 : 1;
    }
    std::filesystem::remove_all(dataDir);
    return rc;
}
