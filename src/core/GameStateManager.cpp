/*
 * Stores each new game state, then drives screens, camera, sound and bus events through the
 * collaborators. A first touch in the main menu enters Gameplay; a completed level waits in a
 * routine before its next screen opens, while a failed one opens its screen at once. Both outcomes
 * can request an interstitial, but only completion goes through the counting rule.
 */
#include "src/core/GameStateManager.h"

#include "engine/inject/Container.h"
#include "engine/log/Log.h"
#include "engine/routine/Routine.h"
#include "src/core/AdManager.h"
#include "src/core/EventManager.h"
#include "src/core/GameStateCollaborators.h"
#include "src/core/RemoteConfigs.h"

namespace zb {

using MusicVolume = GameStateCollaborators::MusicVolume;

void GameStateManager::Construct(GameStateCollaborators& c) {
    collaborators = &c;
}

void GameStateManager::Inject(const Container& container) {
    Construct(container.Resolve<GameStateCollaborators>());
}

void GameStateManager::Awake() {
    ZB_ASSERT(collaborators != nullptr, "GameStateManager needs its collaborators before Awake");
    EventManager::Subscribe(EventName::Reset, this, &GameStateManager::Reset);
}

void GameStateManager::Reset() {
    SetGameState(GameState::MainMenu);
}

void GameStateManager::SetGameState(GameState gameState) {
    // Both fields are stored before the observer and the action run, so bus handlers raised below
    // already read the new state. Setting the same state twice makes previous equal to current.
    _previousGameState = _currentGameState;
    _currentGameState = gameState;
    if (_stateObserver) _stateObserver(gameState);

    GameStateCollaborators& c = *collaborators;
    switch (gameState) {
        case GameState::MainMenu:
            c.SetMainMusicVolume(MusicVolume::Base);
            break;
        case GameState::Gameplay:
            c.OpenGameplayScreen();
            c.SetCameraGameplay();
            EventManager::Raise(EventName::LevelStart);
            break;
        case GameState::LevelComplete:
            c.PlayWinSound();
            // The first outcome of a level wins; the second only plays its sound.
            if (_previousGameState == GameState::LevelFailed) break;
            c.PlayLevelCompleteHaptic();
            EventManager::Raise(EventName::LevelComplete);
            StartRoutine(LevelCompleteRoutine());
            break;
        case GameState::LevelFailed:
            c.PlayLoseSound();
            // After a completed level the state still becomes LevelFailed, but there is no haptic,
            // event, ad or screen.
            if (_previousGameState == GameState::LevelComplete) break;
            c.PlayLevelFailHaptic();
            EventManager::Raise(EventName::LevelFail);
            RequestInterstitial();
            c.OpenLevelFailedScreen();
            break;
        case GameState::Shop:
            c.SetMainMusicVolume(MusicVolume::Half);
            break;
    }
}

// Not cancellable: a Reset during the wait still opens the screen afterwards.
Routine GameStateManager::LevelCompleteRoutine() {
    collaborators->SetCameraLevelComplete();
    co_await Wait(LevelCompleteScreenDelay);
    ApplyInterstitialRule();
    // Read after the wait, so keys gained in the meantime count.
    if (collaborators->KeysForChests() >= 3)
        collaborators->OpenChestMiniGame();
    else
        collaborators->OpenLevelCompleteScreen();
}

void GameStateManager::ApplyInterstitialRule() {
    // Finishing the very first level never shows an ad.
    if (collaborators->OverallLevel() == 0) return;
    ++_completedLevels;
    // Nonzero asks for an ad on every second counted level: the first makes the count 1 and
    // returns, the second makes it 2, resets it and requests. Zero requests on each counted level.
    if (RemoteConfigs::InterEvery_2 != 0) {
        if (_completedLevels % 2 != 0) return;
        _completedLevels = 0;
    }
    RequestInterstitial();
}

void GameStateManager::RequestInterstitial() {
    // Without a live AdManager the request is dropped.
    if (AdManager* ads = AdManager::instance.get()) ads->ShowInterstitial();
}

bool GameStateManager::StartLevelOnFirstTouch() {
    if (_currentGameState != GameState::MainMenu) return false;
    GameStateCollaborators& c = *collaborators;
    // Opens the gameplay screen and runs the LevelStart handlers before the praise text or skin
    // offer appears.
    SetGameState(GameState::Gameplay);
    int overallLevel = c.OverallLevel();
    if (overallLevel == 0) c.ShowPraiseText(FirstLevelPraise);
    // OverallLevel() is used as zero-based here, so the offer falls on values 2, 5 and 8, the
    // third, sixth and ninth levels, if a rewarded video is ready.
    if ((overallLevel + 1) % 3 == 0 && c.IsRewardedVideoReady(TrySkinPlacement)) c.OpenTrySkinOffer();
    c.SendLevelStartStat(overallLevel + 1);
    c.HideBanner();
    return true;
}

}  // namespace zb
