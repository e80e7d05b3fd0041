#pragma once
#include <functional>

#include "engine/scene/Component.h"
#include "src/core/GameState.h"

namespace zb {

class GameStateCollaborators;
class Routine;

/// The game's coarse mode and the side effects of every change: music, win and lose sounds,
/// haptics, the camera, the level events on the bus and the screens after a finished level.
/// Any state may follow any other; only the two outcomes of a level guard against each other.
class GameStateManager : public Component {
public:
    static constexpr float LevelCompleteScreenDelay = 0.65f;  ///< scaled seconds
    static constexpr const char* FirstLevelPraise = "移动中才会攻击";
    static constexpr const char* TrySkinPlacement = "coin_mfzs";

    void Construct(GameStateCollaborators& collaborators);
    void Inject(const Container& container) override;
    /// Subscribes to Reset.
    void Awake() override;

    GameState CurrentGameState() const { return _currentGameState; }
    GameState previousGameState() const { return _previousGameState; }
    int completedLevels() const { return _completedLevels; }

    /// The only way to change the state; runs the new state's action every time, also when the
    /// state does not change.
    void SetGameState(GameState gameState);
    /// Reset event: back to the main menu.
    void Reset();

    /// A touch-down on the movement joystick: in the main menu it starts the level and returns
    /// true; in any other state it does nothing.
    bool StartLevelOnFirstTouch();

    /// Called after each change is stored and before its action runs (the app's trace).
    void SetStateObserver(std::function<void(GameState)> observer) { _stateObserver = std::move(observer); }

private:
    Routine LevelCompleteRoutine();
    void ApplyInterstitialRule();
    void RequestInterstitial();

    GameState _currentGameState = GameState::MainMenu;
    GameState _previousGameState = GameState::MainMenu;
    int _completedLevels = 0;  // finished levels for the interstitial rule; not saved
    // The switchboard, camera, sound, haptics, save and channel services; scene-scope services
    // outlive this object.
    GameStateCollaborators* collaborators = nullptr;
    std::function<void(GameState)> _stateObserver;
};

}  // namespace zb
