#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/haptics/Haptics.h"
#include "engine/inject/Container.h"
#include "engine/input/Input.h"
#include "engine/physics/testing/PhysicsScene.h"
#include "engine/pool/ObjectPool.h"
#include "engine/prefs/Prefs.h"
#include "engine/text/Localization.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"
#include "src/core/EventName.h"
#include "src/core/NullGameStateCollaborators.h"
#include "src/ui/CameraModeSeam.h"

namespace zb {
class EnemyGold;
class EnemyGoldBuilder;
class GameObject;
class GameSaveManager;
class GameStateManager;
class GameplayScreen;
class PlayerBuilder;
class PlayerController;
class TapMiniGameScreen;
class UIFacade;
}  // namespace zb

namespace zb::test {

/// The end of a gold-enemy level, headless: physics on a 30 m walkable platform (top at y = 0),
/// input, tweens, pools, the UI, localisation from the game's data, haptics, a memory-only save
/// manager, the state machine and the game's interface with the gameplay HUD and the tap
/// mini-game. The hero and the gold enemy are built by the real builders from the game's data;
/// the coin pool is a stand-in of plain bodies unless asked otherwise. Frames are 1/60 s; bus events and
/// haptic pulses are recorded.
class FinaleStage : public ::testing::Test {
protected:
    static constexpr float kStickRadius = 150;  // canvas units = pixels on the 1080×1920 screen
    static constexpr Vec2 kFinger{540, 960};

    /// `shippedCoins`: the game's own coin pools instead of the stand-in (for pictures).
    explicit FinaleStage(bool shippedCoins = false);
    ~FinaleStage() override;

    /// The hero with its feet at `feet`, woken by one frame.
    PlayerController& BuildHero(const Vec3& feet = {});
    /// The gold enemy built hidden, then placed with its feet at `feet` and shown, as the stages
    /// show it when the last stage is cleared.
    EnemyGold& ShowGold(const Vec3& feet);
    /// The hero at the origin and the gold enemy on top of it: the finale starts at once.
    void StartFinale();

    void Frames(int n);
    /// Frames of 1/60 s real time until `seconds` have passed.
    void Seconds(double seconds);
    double Now() const;
    /// Finger down at the screen centre and moved to the joystick offset for `axes`.
    void Press(Vec2 axes);
    int Count(EventName e) const;
    int Pulses(const std::string& operation) const;
    /// Coins out of the stand-in pool.
    int CoinsOut() const;
    /// Coins out of the pool whose collectible is in play.
    int CoinsInPlay() const;
    /// The stand-in coins out of the pool, in the order they left it.
    std::vector<GameObject*> CoinsOutInOrder() const;

    PhysicsScene stage;
    World& world = stage.world();
    Scene& scene = stage.scene();
    Prefs prefs;
    Localization localization{&prefs};
    Haptics haptics;
    Input input;
    TweenManager tweens{world.time()};
    ObjectPool pool{world};
    UiSystem ui{world};
    AudioEngine audio{AudioSettings{.useDevice = false}};
    Container scope{&world.services()};
    NullGameStateCollaborators collaborators;
    NullCameraModeSeam camera;
    std::shared_ptr<PlayerBuilder> heroBuilder;
    std::shared_ptr<EnemyGoldBuilder> goldBuilder;

    GameObject* platform = nullptr;
    GameSaveManager* save = nullptr;
    GameStateManager* gameState = nullptr;
    UIFacade* facade = nullptr;
    GameplayScreen* hud = nullptr;
    TapMiniGameScreen* tap = nullptr;
    PlayerController* hero = nullptr;
    EnemyGold* gold = nullptr;
    std::vector<EventName> events;
    std::vector<std::string> pulses;

private:
    void BuildGameScene();
    void RegisterCoinPool();
    GameObject* _coinPoolRoot = nullptr;
    std::vector<GameObject*> _coinOrder;
};

}  // namespace zb::test
