#pragma once
#include <array>
#include <functional>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zb {

class AudioSource;
class GameStateManager;
class Input;
class Prefs;

/// The game scene's sound service: one audio source per sound (children of this object, named
/// after the fields below) and one operation per game moment. Effects play only while the
/// preference "isMusicEnabled" is non-zero (absent reads as 0: silent); the looping music's volume
/// follows the menus (0.3 main menu, 0.15 shop) through 1 s fades.
class AudioSourceManager : public Component {
public:
    static constexpr const char* MusicEnabledKey = "isMusicEnabled";
    static constexpr float BaseMusicVolume = 0.3f;
    static constexpr float HalfMusicVolume = 0.15f;
    static constexpr float MusicFadeDuration = 1.0f;
    static constexpr float PinkShotFadeDuration = 0.1f;

    /// Names of the child objects holding the sources, in field order.
    static constexpr std::array<std::string_view, 25> SourceNames = {"_mainMenu",
                                                                     "_win",
                                                                     "_lose",
                                                                     "_playerHit",
                                                                     "_playerKillEnemy",
                                                                     "_playerKillEnemyWithSlowMo",
                                                                     "_playerSlidingOnZipline",
                                                                     "_enemyRedHit1",
                                                                     "_enemyRedHit2",
                                                                     "_enemyRedMiss",
                                                                     "_enemyPinkShot1",
                                                                     "_enemyPinkShot2",
                                                                     "_enemyPinkShot3",
                                                                     "_enemyPurpleAttack",
                                                                     "_enemyGreenExplosion",
                                                                     "_coinCollected",
                                                                     "_gemCollected",
                                                                     "_keyCollected",
                                                                     "_poleDestroy",
                                                                     "_boxDestroy",
                                                                     "_buttonClick",
                                                                     "_landInCounter",
                                                                     "_chestOpen",
                                                                     "_skinBought",
                                                                     "_skinNotEnoughMoney"};

    /// Called with the operation and the source it acted on, each time a source is started,
    /// paused or faded (the app's trace). One observer for all instances; empty to remove.
    using CallObserver = std::function<void(std::string_view operation, std::string_view source)>;
    static void SetCallObserver(CallObserver observer);

    void Construct(GameStateManager& gameStateManager);
    void Inject(const Container& container) override;
    /// Takes the child sources, the preference store and the input; readies the music at
    /// position 0 (started and paused at once).
    void Awake() override;
    /// The development hook: the M key plays the first pink shot.
    void Update() override;

    // Effects.
    void WinSound();
    void LoseSound();
    void PlayerHit();
    void PlayerKillEnemy();
    void PlayerKillEnemyWithSlowMo();
    void PlayerSlidingOnZipline();
    void EnemyRedAttackSound();
    void EnemyPinkAttackSound();
    void EnemyPurpleAttackSound();
    void EnemyGreenAttackSound();
    void CoinCollectedSound();
    void GemCollectedSound();
    void KeyCollectedSound();
    void PoleDestroy();
    void BoxDestroy();
    void ButtonClickSound();
    void LandInCounterSound();
    void OpenChestSound();
    void SkinBoughtSound();
    void NotEnoughMoneySound();

    // Music.
    void MainMusicToBaseVolume();
    void MainMusicToHalfVolume();
    void MainMusicDisable();
    void MainMusicEnable();
    void PlayMainMenuSound();
    void StopMainMenuSound();

    /// The music source (tests and the settings panel read its state).
    AudioSource* music() const { return _mainMenu.get(); }
    /// The source of a field by name (nullptr when absent).
    AudioSource* source(std::string_view name) const;

private:
    bool IsSoundOn() const;
    void PlayEffect(const char* operation, const Ref<AudioSource>& source, std::string_view name);
    void PinkShot(const char* operation, int pick);
    void FadeMusic(const char* operation, float volume);
    Ref<AudioSource>* Field(std::string_view name);

    GameStateManager* _gameStateManager = nullptr;
    Ref<AudioSource> _mainMenu;
    Ref<AudioSource> _win, _lose;
    Ref<AudioSource> _playerHit, _playerKillEnemy, _playerKillEnemyWithSlowMo, _playerSlidingOnZipline;
    Ref<AudioSource> _enemyRedHit1, _enemyRedHit2, _enemyRedMiss;
    Ref<AudioSource> _enemyPinkShot1, _enemyPinkShot2, _enemyPinkShot3;
    Ref<AudioSource> _enemyPurpleAttack, _enemyGreenExplosion;
    Ref<AudioSource> _coinCollected, _gemCollected, _keyCollected;
    Ref<AudioSource> _poleDestroy, _boxDestroy;
    Ref<AudioSource> _buttonClick, _landInCounter, _chestOpen;
    Ref<AudioSource> _skinBought, _skinNotEnoughMoney;
    Prefs* _prefs = nullptr;
    const Input* _input = nullptr;
};

}  // namespace zb
