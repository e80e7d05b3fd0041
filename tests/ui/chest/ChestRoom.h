#pragma once
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioEngine.h"
#include "engine/channel/MemoryChannelBackend.h"
#include "engine/haptics/Haptics.h"
#include "engine/pool/ObjectPool.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/World.h"
#include "engine/text/Localization.h"
#include "engine/time/FrameLoop.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "src/channel/OstrelManager.h"
#include "src/core/EventManager.h"
#include "src/core/GameStateManager.h"
#include "src/core/NullGameStateCollaborators.h"
#include "src/core/RoutineRunner.h"
#include "src/feedback/AudioSourceManager.h"
#include "src/feedback/AudioSourceSetup.h"
#include "src/feedback/VibrationService.h"
#include "src/save/CatalogueLoader.h"
#include "src/save/GameSaveManager.h"
#include "src/save/ShopService.h"
#include "src/ui/BaseMenuScreen.h"
#include "src/ui/CameraModeSeam.h"
#include "src/ui/GameInterface.h"
#include "src/ui/UIAnimationSequence.h"
#include "src/ui/UIFacade.h"
#include "src/ui/UIScale.h"
#include "src/ui/hud/ConstantScreen.h"
#include "src/ui/hud/CurrencyAnimator.h"
#include "src/ui/kit/UiFactory.h"
#include "src/ui/kit/UiTheme.h"
#include "src/ui/screens/chest/ChestItem.h"
#include "src/ui/screens/chest/ChestMiniGameController.h"
#include "src/ui/screens/chest/ChestMiniGameScreen.h"
#include "tests/engine/prefs/TestDir.h"

namespace zb::test {

/// Stands in for the level-complete screen the room hands over to (found by its class name).
struct LevelCompleteScreen : BaseMenuScreen {};

inline std::filesystem::path GameData() {
    const char* env = std::getenv("ZB_ASSETS");
    return env && *env ? env : "data";
}

/// The game scene's interface with the chest room, headless, over the game's real catalogues: a
/// memory-only save manager with the skin catalogue, the switchboard with the chest room and a
/// stand-in level-complete screen, the currency animator (without the currency bar to fly to),
/// the sound service, and the channel adapter over an in-memory SDK (tips recorded). One room
/// per running game: the first-tier roll count lives as long as the room.
///
/// Tests leave the pictures out; the screenshot tool asks for them (and the currency bar).
class ChestRoom {
public:
    struct Options {
        uint64_t seed = 1;
        bool pictures = false;  ///< the icon atlas and the currency bar, for a look by eye
    };

    LogCapture log;  // the room's log lines, kept out of the test output
    Prefs prefs;     // in memory
    Localization localization{&prefs};
    Haptics haptics;
    World world;
    FrameLoop loop{world};
    TweenManager tweens{world.time()};
    ObjectPool pool{world};
    UiSystem ui;
    // No synthesised sounds: calls are recorded, nothing is heard.
    AudioEngine audio{AudioSettings{.useDevice = false, .standardClips = false}};
    AssetLoader assets{GameData()};
    MemoryChannelBackend channel;
    Scene& project = world.CreateScene("Project");
    Scene& game = world.CreateScene("Game");
    Container projectScope{&world.services()};
    Container gameScope{&projectScope};
    NullGameStateCollaborators collaborators;
    NullCameraModeSeam camera;
    ShopService* shop = nullptr;
    GameSaveManager* save = nullptr;
    UIFacade* facade = nullptr;
    ChestMiniGameScreen* screen = nullptr;
    BaseMenuScreen* levelComplete = nullptr;
    std::vector<std::string> tips;  ///< every tip the channel adapter was asked to show
    std::vector<std::string> sounds;
    int chestScreenHaptics = 0;

    explicit ChestRoom(uint64_t seed = 1) : ChestRoom(Options{.seed = seed}) {}
    explicit ChestRoom(Options options)
        : world(options.seed), ui(world, UiSystemSettings{.buildIcons = options.pictures}) {
        ResetStatics();
        world.services().Bind(prefs);
        (void)localization.LoadFile(GameData() / "localization.json");
        world.services().Bind(localization);
        world.services().Bind(assets);
        world.services().Bind<ChannelBackend>(channel);
        tweens.Install(world, loop);
        pool.Install();
        ui.SetScreenSize({1080, 1920});
        ui.Install(loop);
        audio.Install(world, loop);
        VibrationService::Install(haptics, world.time());
        VibrationService::SetCallObserver(
            [this](std::string_view op, HapticKind, bool) { chestScreenHaptics += op == "OpenChestScreen"; });
        prefs.SetInt(AudioSourceManager::MusicEnabledKey, 1);
        AudioSourceManager::SetCallObserver(
            [this](std::string_view op, std::string_view) { sounds.push_back(std::string(op)); });
        world.persistentScene().CreateGameObject("RoutineRunner").AddComponent<RoutineRunner>();
        project.CreateGameObject("OstrelManager").AddComponent<OstrelManager>();
        OstrelManager::SetCallObserver([this](const ChannelCall& call) {
            if (call.operation == "ShowTip") tips.push_back(call.title);
        });
        channel.SetAllVideosReady(true);
        Build(options.pictures);
    }

    ~ChestRoom() {
        while (!world.scenes().empty()) world.UnloadScene(*world.scenes().back());
        ResetStatics();
    }

    static void ResetStatics() {
        EventManager::Reset();
        OstrelManager::ResetStatics();
        RoutineRunner::instance.reset();
        AudioSourceManager::SetCallObserver({});
        VibrationService::SetCallObserver({});
        VibrationService::Reset();
    }

    void Frames(int n) { loop.Run(n, 1.0f / 60.0f); }
    void Seconds(double s) { Frames(static_cast<int>(std::lround(s * 60.0))); }

    ChestMiniGameController& controller() const { return *screen->controller(); }
    ChestItem& chest(int i) const { return *controller()._chestItems.at(size_t(i)); }
    Button& chestButton(int i) const { return *screen->chestButtons().at(size_t(i)); }
    double coins() const { return save->GetCurrency(CurrencyType::Soft); }
    double gems() const { return save->GetCurrency(CurrencyType::Hard); }
    int keys() const { return save->GetKeyForChest(); }

    /// The visit the state machine starts: three keys, then the room opens.
    void OpenWithKeys(int count = 3) {
        save->GameSaveData.KeysForChests = count;
        facade->OpenChestMiniGameScreen();
        Frames(1);
    }
    /// Taps the first closed chest; false when none is left.
    bool TapClosedChest() {
        for (int i = 0; i < ChestMiniGameScreen::ChestCount; ++i)
            if (!chest(i).opened()) {
                chestButton(i).Press();
                return true;
            }
        return false;
    }
    /// Every skin of the candidate kinds owned (the one worn stays worn).
    void OwnEveryCandidateSkin() {
        for (SkinType type : controller()._bestPrizeSkinTypes) {
            auto saves = save->GetDataSaveByType(type);
            for (SkinDataSave& s : *saves)
                if (s.SkinState == SkinState::Lock) s.SetState(SkinState::Unlock);
        }
    }
    /// The skins of the candidate kinds still locked.
    int LockedCandidates() const {
        int n = 0;
        for (SkinType type : controller()._bestPrizeSkinTypes) {
            auto saves = save->GetDataSaveByType(type);
            for (const SkinDataSave& s : *saves) n += s.SkinState == SkinState::Lock;
        }
        return n;
    }
    /// Whether a button is offered: interactable and popped in (or popping in).
    static bool Offered(const Button* button) {
        if (!button || !button->interactable || !button->gameObject().activeInHierarchy()) return false;
        const Transform* holder = button->transform().parent();
        while (holder && !holder->gameObject().GetComponent<UIScale>()) holder = holder->parent();
        return holder && holder->localScale.x > 0.5f;
    }

private:
    void Build(bool currencyBar) {
        std::string error;
        auto skins = CatalogueLoader::LoadSkins(GameData() / "catalogues" / "skins.json", error);
        if (!skins) throw std::runtime_error(error);
        shop = &project.CreateGameObject("ShopService").AddComponent<ShopService>(*skins);
        projectScope.Bind(*shop);
        GameObject& saveObject = project.Instantiate(
            "GameSaveManager", [](GameObject& root) { root.AddComponent<GameSaveManager>(SaveSettings{}); },
            nullptr, &projectScope);
        save = saveObject.GetComponent<GameSaveManager>();
        projectScope.Bind(*save);

        game.SetInjector(&gameScope);
        gameScope.Bind<GameStateCollaborators>(collaborators);
        gameScope.Bind<CameraModeSeam>(camera);
        auto& gameState = game.CreateGameObject("GameStateManager").AddComponent<GameStateManager>();
        gameScope.Bind(gameState);
        // One instantiation, as the game scene's installer does: everything is bound before the
        // interface is injected and woken.
        game.Instantiate("GameSceneContext", [this, currencyBar](GameObject& root) {
            auto& sound =
                AudioSourceSetup::Create(game.CreateGameObject("Sound", &root.transform()), audio.clips());
            gameScope.Bind(sound);
            UiFactory factory(game, UiTheme{});
            GameInterface::Layers layers;
            layers.belowMenus = [this](UiFactory& f, Transform& r) {
                screen = &ChestMiniGameScreen::Build(f, r);
                RectTransform& rt = f.Fill("LevelCompleteScreen", r);
                rt.gameObject().AddComponent<Canvas>().SetEnabled(false);
                rt.gameObject().AddComponent<GraphicRaycaster>().SetEnabled(false);
                levelComplete = &rt.gameObject().AddComponent<LevelCompleteScreen>();
            };
            if (currencyBar)
                layers.aboveMenus = [](UiFactory& f, Transform& r) { ConstantScreen::Build(f, r); };
            facade = &GameInterface::Build(factory, layers);
            gameScope.Bind(*facade);
            gameScope.Bind(CurrencyAnimator::Create(game));
        });
        if (currencyBar) facade->ConstantScreen<BaseMenuScreen>()->Open();
        Frames(1);
    }
};

}  // namespace zb::test
