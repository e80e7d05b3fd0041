/*
 * Builds a working game interface without a window or sound device and steps it by hand, so HUD
 * tests can read the real objects. The constructor installs the engine services and the recorders;
 * a test then calls Build once, which creates the save manager, state machine, sound, interface
 * and animator in the order they depend on each other. After that, Raise sends game events and
 * Frames or Seconds move time on. The event manager, the call observers and the vibration service
 * are static and outlive a test, so the destructor resets them.
 */
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/haptics/Haptics.h"
#include "engine/pool/ObjectPool.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/World.h"
#include "engine/text/Localization.h"
#include "engine/time/FrameLoop.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"
#include "src/core/EventManager.h"
#include "src/core/GameStateManager.h"
#include "src/core/NullGameStateCollaborators.h"
#include "src/core/RoutineRunner.h"
#include "src/feedback/AudioSourceManager.h"
#include "src/feedback/AudioSourceSetup.h"
#include "src/feedback/VibrationService.h"
#include "src/save/GameSaveManager.h"
#include "src/save/ShopService.h"
#include "src/ui/CameraModeSeam.h"
#include "src/ui/GameInterface.h"
#include "src/ui/UIFacade.h"
#include "src/ui/hud/ConstantScreen.h"
#include "src/ui/hud/CurrencyAnimator.h"
#include "src/ui/hud/GameplayScreen.h"
#include "src/ui/kit/UiFactory.h"
#include "src/ui/kit/UiTheme.h"

namespace zb::test {

/// The game scene's interface as the installers build it, headless: engine services (tweens,
/// pools, UI with its icon atlas on a 1080×1920 screen, localisation, audio, haptics), a project
/// scope with a memory-only save manager, and a game scope with the state machine, the sound
/// service, the whole interface (the gameplay HUD below the menus, the currency bar above them)
/// and the currency animator. Sounds and haptic pulses are recorded with the scaled time they happened at.
class HudFixture : public ::testing::Test {
protected:
    struct Call {
        std::string name;
        double time;
    };

    Prefs prefs;  // in memory
    Localization localization{&prefs};
    Haptics haptics;
    // Members are built in the order they are declared and destroyed in reverse. The loop, tweens,
    // pool, UI, scenes and containers below take the world by reference, so it has to stay above
    // them.
    World world;
    FrameLoop loop{world};
    TweenManager tweens{world.time()};
    ObjectPool pool{world};
    UiSystem ui{world};
    AudioEngine audio{AudioSettings{.useDevice = false}};
    Scene& project = world.CreateScene("Project");
    Scene& game = world.CreateScene("Game");
    Container projectScope{&world.services()};
    // The scopes are chained: game scope, then project scope, then the world's services.
    Container gameScope{&projectScope};
    NullGameStateCollaborators collaborators;
    NullCameraModeSeam camera;
    // These pointers are null until Build fills them in. They do not own what they point to; the
    // objects belong to the scenes.
    GameSaveManager* save = nullptr;
    GameStateManager* gameState = nullptr;
    AudioSourceManager* sound = nullptr;
    UIFacade* facade = nullptr;
    ConstantScreen* bar = nullptr;
    GameplayScreen* hud = nullptr;
    CurrencyAnimator* animator = nullptr;
    std::vector<Call> sounds, pulses;

    HudFixture() {
        // Starts from a clean event manager, whatever ran earlier in the same process.
        EventManager::Reset();
        world.services().Bind(prefs);
        world.services().Bind(localization);
        tweens.Install(world, loop);
        pool.Install();
        ui.SetScreenSize({1080, 1920});
        ui.Install(loop);
        audio.Install(world, loop);
        VibrationService::Install(haptics, world.time());
        prefs.SetInt(AudioSourceManager::MusicEnabledKey, 1);
        // The observer captures this fixture, so it must be removed before the fixture dies, as
        // the destructor does.
        AudioSourceManager::SetCallObserver([this](std::string_view op, std::string_view) {
            sounds.push_back({std::string(op), world.time().time});
        });
        VibrationService::SetCallObserver([this](std::string_view op, HapticKind, bool) {
            pulses.push_back({std::string(op), world.time().time});
        });
        // Tests reach this component through RoutineRunner::instance, to start routines that
        // belong to no particular screen.
        world.persistentScene().CreateGameObject("RoutineRunner").AddComponent<RoutineRunner>();
    }

    ~HudFixture() override {
        AudioSourceManager::SetCallObserver({});
        VibrationService::SetCallObserver({});
        VibrationService::Reset();
        EventManager::Reset();
    }

    /// Creates the services and the interface; `overallLevel` and `keys` are the saved progress
    /// the interface wakes up with.
    void Build(int overallLevel = 0, int keys = 0) {
        // The shop is bound before the save manager is created with the same scope, so it can
        // already be resolved at that point.
        auto& shop = project.CreateGameObject("ShopService").AddComponent<ShopService>();
        projectScope.Bind(shop);
        GameObject& saveObject = project.Instantiate(
            "GameSaveManager", [](GameObject& root) { root.AddComponent<GameSaveManager>(SaveSettings{}); },
            nullptr, &projectScope);
        save = saveObject.GetComponent<GameSaveManager>();
        // Progress is written before the interface exists, so screens that read it while waking
        // see these values and not the defaults.
        save->GameSaveData.OverallLevel = overallLevel;
        save->GameSaveData.KeysForChests = keys;
        projectScope.Bind(*save);

        // Set before any object is created in the game scene, so that they are built with the game
        // scope in place.
        game.SetInjector(&gameScope);
        gameScope.Bind<GameStateCollaborators>(collaborators);
        gameScope.Bind<CameraModeSeam>(camera);
        gameState = &game.CreateGameObject("GameStateManager").AddComponent<GameStateManager>();
        gameScope.Bind(*gameState);
        sound = &AudioSourceSetup::Create(game.CreateGameObject("Sound"), audio.clips());
        gameScope.Bind(*sound);
        // The layer callbacks run during GameInterface::Build and fill in hud and bar, so both are
        // ready when this call returns.
        game.Instantiate("Interface", [this](GameObject&) {
            UiFactory factory(game, UiTheme{});
            GameInterface::Layers layers;
            layers.belowMenus = [this](UiFactory& f, Transform& root) {
                hud = &GameplayScreen::Build(f, root);
            };
            layers.aboveMenus = [this](UiFactory& f, Transform& root) {
                bar = &ConstantScreen::Build(f, root);
            };
            facade = &GameInterface::Build(factory, layers);
        });
        gameScope.Bind(*facade);
        animator = &CurrencyAnimator::Create(game);
        // Drops whatever was recorded while building, so a test counts only the calls it causes
        // itself.
        sounds.clear();
        pulses.clear();
    }

    void Frames(int n) { loop.Run(n, 1.0f / 60.0f); }
    // Rounds to whole frames of 1/60 s: 0.78 s is 46.8 frames and runs 47. The length is in
    // unscaled time, so with timeScale 0.5 Now() advances by half of it.
    void Seconds(double s) { Frames(static_cast<int>(std::lround(s * 60.0))); }
    double Now() const { return world.time().time; }
    static void Raise(EventName e) { EventManager::Raise(e); }

    int Count(const std::vector<Call>& calls, const std::string& name) const {
        int n = 0;
        for (const Call& c : calls) n += c.name == name;
        return n;
    }
};

}  // namespace zb::test
