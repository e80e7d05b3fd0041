// Shoots one end-of-level screen of the booted game for a look by eye (not a test):
//   zb_levelend_screenshots STATE LANGUAGE OUT.png
// STATE: skin_fill, skin_offer, rewards, bonus, best_offer or failed; LANGUAGE: en or zh. The
// language is switched after the screen opens, so the header shows its translated form.
// Run with SDL_VIDEODRIVER=offscreen when there is no display.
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
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/text/Localization.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "src/core/EventManager.h"
#include "src/core/GameInitializer.h"
#include "src/core/GameStateManager.h"
#include "src/install/ProjectInstaller.h"
#include "src/core/level/LevelFacade.h"
#include "src/core/loading/ContentLoader.h"
#include "src/save/GameSaveManager.h"
#include "src/ui/UIFacade.h"
#include "src/ui/screens/levelend/BarPointer.h"
#include "src/ui/screens/levelend/LevelCompleteRewards.h"
#include "src/ui/screens/levelend/LevelCompleteScreen.h"
#include "src/ui/screens/levelend/LevelFailedScreen.h"
#include "src/ui/screens/levelend/SkinProgression.h"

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
        GameInterface::Layers layers;
        layers.belowMenus = [](UiFactory& ui, Transform& root) {
            if (!root.gameObject().GetComponentInChildren<LevelCompleteScreen>(true)) LevelCompleteScreen::Build(ui, root);
            if (!root.gameObject().GetComponentInChildren<LevelFailedScreen>(true)) LevelFailedScreen::Build(ui, root);
        };
        scene->SetInterfaceLayers(layers);
        loader = &bootstrap.CreateGameObject("ContentLoader").AddComponent<ContentLoader>();
        loader->SetGameSceneFactory([this](const AssetText& d) { return scene->Build(d); });
        loader->levelTemplates().SetFallback([](GameObject& root, const AssetText&) { root.AddComponent<LevelFacade>(); });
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

    GameSaveManager& save() { return project->container().Resolve<GameSaveManager>(); }
    Prefs& prefs() { return services->prefs(); }
    Localization& localization() { return world->services().Resolve<Localization>(); }
    UIFacade& facade() { return *scene->uiFacade(); }
    GameStateManager& state() { return *scene->gameStateManager(); }
    LevelCompleteScreen& complete() { return *static_cast<LevelCompleteScreen*>(facade().Screen("LevelCompleteScreen")); }
    LevelFailedScreen& failed() { return *static_cast<LevelFailedScreen*>(facade().Screen("LevelFailedScreen")); }
    LevelCompleteRewards& rewards() { return *complete().LevelCompleteRewards(); }
    static bool Pressable(const Ref<Button>& b) { return b && b->IsInteractable(); }
};

std::string OtherLanguage(const std::string& language) { return language == "zh" ? "en" : "zh"; }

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
    const std::filesystem::path dataDir = std::filesystem::temp_directory_path() / ("zb_levelend_shot_" + state + language);
    std::filesystem::remove_all(dataDir);

    int rc = 1;
    {
        Shooter s;
        if (!s.Boot(assets, dataDir)) return 1;
        s.localization().SetLanguage(OtherLanguage(language));
        s.Seconds(0.5f);
        s.save().GameSaveData.OverallLevel = state == "best_offer" ? 4 : 11;
        s.prefs().SetInt(SkinProgression::PercentKey, state == "skin_fill" ? 40 : state == "skin_offer" ? 80 : 0);
        if (LevelFacade* level = LevelFacade::Instance.get())
            level->LevelType = state == "bonus" ? LevelType::BonusLevelWithCoins : LevelType::BaseLevel;
        s.state().StartLevelOnFirstTouch();
        s.save().AddCurrency(CurrencyType::Soft, 120);
        s.save().AddCurrency(CurrencyType::Hard, 3);
        for (int i = 0; i < 7; ++i) EventManager::Raise(EventName::EnemyDeath);
        for (int i = 0; i < 4; ++i) EventManager::Raise(EventName::DestroyBox);
        s.Seconds(0.3f);

        bool ready = false;
        if (state == "failed") {
            s.state().SetGameState(GameState::LevelFailed);
            ready = s.Until([&] { return s.failed().Opened(); });
            s.localization().SetLanguage(language);
            s.Seconds(1.0f);
        } else {
            s.state().SetGameState(GameState::LevelComplete);
            ready = s.Until([&] { return s.complete().Opened(); });
            s.localization().SetLanguage(language);
            SkinProgression& skin = *s.complete()._skinProgressController;
            if (state == "skin_fill") {
                ready = ready && s.Until([&] { return skin._percents && skin._percents->text == "60%"; });
            } else if (state == "skin_offer") {
                ready = ready && s.Until([&] { return Shooter::Pressable(skin._skipSkinButton); });
                s.Seconds(0.4f);
            } else if (state == "rewards") {
                ready = ready && s.Until([&] { return Shooter::Pressable(s.rewards()._nextLevelButton); });
                s.rewards()._barPointer->StopAnim();
                s.rewards()._barPointer->_rectTransform->anchoredPosition = {300, s.rewards()._barPointer->_rectTransform->anchoredPosition().y};
                s.Seconds(0.4f);
            } else if (state == "bonus") {
                ready = ready && s.Until([&] { return Shooter::Pressable(s.rewards()._rejectBonusLevelButton); });
                s.Seconds(0.4f);
            } else if (state == "best_offer") {
                ready = ready && s.Until([&] { return Shooter::Pressable(s.rewards()._nextLevelButton); });
                s.rewards()._nextLevelButton->Press();
                ready = ready && s.Until([&] { return Shooter::Pressable(s.rewards()._rejectBestOfferButton); });
                s.Seconds(0.4f);
            } else {
                std::fprintf(stderr, "unknown state %s\n", state.c_str());
                return 2;
            }
        }
        if (!ready) std::fprintf(stderr, "%s: the screen never reached its state; shooting anyway\n", state.c_str());
        rc = s.Shoot(out) ? 0 : 1;
    }
    std::filesystem::remove_all(dataDir);
    return rc;
}
