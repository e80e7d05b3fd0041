/*
 * Plays the game's sound effects and steers the main music, with one source reference per entry in
 * SourceNames. Awake binds each reference to the child object of the same name and leaves the
 * music started but paused. Effects go through PlayEffect, which checks the sound preference,
 * plays the source and tells the observer. The music methods work on `_mainMenu` directly: the
 * fades, PlayMainMenuSound and StopMainMenuSound do nothing while the preference is off, whereas
 * MainMusicEnable and MainMusicDisable pause or resume regardless.
 */
#include "src/feedback/AudioSourceManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/inject/Container.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/core/GameStateManager.h"

namespace zb {

namespace {
// One observer shared by all instances, created on first use.
AudioSourceManager::CallObserver& Observer() {
    static AudioSourceManager::CallObserver observer;
    return observer;
}
// Calling an empty std::function throws, so having no observer has to be tested for.
void Notify(std::string_view operation, std::string_view source) {
    if (Observer()) Observer()(operation, source);
}
}  // namespace

// Replaces any earlier observer; passing an empty one turns the reports off.
void AudioSourceManager::SetCallObserver(CallObserver observer) {
    Observer() = std::move(observer);
}

void AudioSourceManager::Construct(GameStateManager& gameStateManager) {
    _gameStateManager = &gameStateManager;
}

// The state manager is optional. Without it the pointer keeps its earlier value, and
// MainMusicEnable skips its volume step when that is null.
void AudioSourceManager::Inject(const Container& container) {
    if (auto* gsm = container.TryResolve<GameStateManager>()) Construct(*gsm);
}

// Maps a name to its field by position, so this array must stay in the same order as SourceNames.
// The assertion below catches a differing count but not two swapped entries, which would bind the
// wrong sounds. An unknown name gives null.
Ref<AudioSource>* AudioSourceManager::Field(std::string_view name) {
    Ref<AudioSource>* fields[] = {&_mainMenu,
                                  &_win,
                                  &_lose,
                                  &_playerHit,
                                  &_playerKillEnemy,
                                  &_playerKillEnemyWithSlowMo,
                                  &_playerSlidingOnZipline,
                                  &_enemyRedHit1,
                                  &_enemyRedHit2,
                                  &_enemyRedMiss,
                                  &_enemyPinkShot1,
                                  &_enemyPinkShot2,
                                  &_enemyPinkShot3,
                                  &_enemyPurpleAttack,
                                  &_enemyGreenExplosion,
                                  &_coinCollected,
                                  &_gemCollected,
                                  &_keyCollected,
                                  &_poleDestroy,
                                  &_boxDestroy,
                                  &_buttonClick,
                                  &_landInCounter,
                                  &_chestOpen,
                                  &_skinBought,
                                  &_skinNotEnoughMoney};
    static_assert(std::size(fields) == SourceNames.size());
    for (size_t i = 0; i < SourceNames.size(); ++i)
        if (SourceNames[i] == name) return fields[i];
    return nullptr;
}

// The const_cast only lets the lookup in Field be reused; nothing is modified. Null means either
// an unknown name or a source that was not bound.
AudioSource* AudioSourceManager::source(std::string_view name) const {
    auto* self = const_cast<AudioSourceManager*>(this);
    Ref<AudioSource>* f = self->Field(name);
    return f ? f->get() : nullptr;
}

void AudioSourceManager::Awake() {
    // A missing child or component costs only its own sound: the reference stays unbound and the
    // loop goes on. Field's result is dereferenced unchecked further down because the names come
    // from SourceNames itself.
    for (std::string_view name : SourceNames) {
        Transform* child = transform().Find(std::string(name));
        AudioSource* src = child ? child->gameObject().GetComponent<AudioSource>() : nullptr;
        if (!src) {
            Log::Error("AudioSourceManager: no audio source \"" + std::string(name) + "\" under \"" +
                       gameObject().name + "\"; that sound stays silent");
            continue;
        }
        *Field(name) = src;
    }
    // Both services may be absent. Without preferences IsSoundOn is false, and without input the
    // key check in Update is skipped.
    _prefs = world().services().TryResolve<Prefs>();
    _input = world().services().TryResolve<Input>();
    // Ready at position 0, so enabling music later resumes from the start.
    if (AudioSource* m = _mainMenu.get()) {
        // The music methods further down call UnPause and not Play, so the clip has to be started
        // here once.
        m->Play();
        m->Pause();
    }
}

// The M key forces the first pink shot through the same path as a real attack, so the observer
// sees the same operation name.
void AudioSourceManager::Update() {
    if (_input && _input->GetKeyDown("M")) PinkShot("EnemyPinkAttackSound", 0);
}

// Reads the preference on each call, so a changed switch applies from the next sound. A missing
// store or an unset key counts as off.
bool AudioSourceManager::IsSoundOn() const {
    return _prefs && _prefs->GetInt(MusicEnabledKey, 0) != 0;
}

// The observer is told only after the source has been played; with sound off or the source
// unbound, the call leaves no report.
void AudioSourceManager::PlayEffect(const char* operation, const Ref<AudioSource>& source,
                                    std::string_view name) {
    if (!IsSoundOn()) return;
    AudioSource* s = source.get();
    if (!s) return;
    s->Play();
    Notify(operation, name);
}

// This and the similar wrappers pass the operation and field names as plain strings for the
// observer, so renaming a method or field means changing its string by hand.
void AudioSourceManager::WinSound() {
    PlayEffect("WinSound", _win, "_win");
}
void AudioSourceManager::LoseSound() {
    PlayEffect("LoseSound", _lose, "_lose");
}
void AudioSourceManager::PlayerHit() {
    PlayEffect("PlayerHit", _playerHit, "_playerHit");
}
void AudioSourceManager::PlayerKillEnemy() {
    PlayEffect("PlayerKillEnemy", _playerKillEnemy, "_playerKillEnemy");
}
void AudioSourceManager::PlayerKillEnemyWithSlowMo() {
    PlayEffect("PlayerKillEnemyWithSlowMo", _playerKillEnemyWithSlowMo, "_playerKillEnemyWithSlowMo");
}
void AudioSourceManager::PlayerSlidingOnZipline() {
    PlayEffect("PlayerSlidingOnZipline", _playerSlidingOnZipline, "_playerSlidingOnZipline");
}

// The early check means no random number is drawn while sound is off; PlayEffect would stay silent
// anyway. A draw of 0 or 1 picks a hit, and the remaining value picks the miss.
void AudioSourceManager::EnemyRedAttackSound() {
    if (!IsSoundOn()) return;
    switch (random().Range(0, 3)) {
        case 0:
            PlayEffect("EnemyRedAttackSound", _enemyRedHit1, "_enemyRedHit1");
            break;
        case 1:
            PlayEffect("EnemyRedAttackSound", _enemyRedHit2, "_enemyRedHit2");
            break;
        default:
            PlayEffect("EnemyRedAttackSound", _enemyRedMiss, "_enemyRedMiss");
            break;
    }
}

// The pick is an argument so that EnemyPinkAttackSound can draw it while Update fixes it at 0.
// PlayEffect returns nothing, so the first case tests the source and the preference again before
// fading; with sound off, that source's volume is left alone.
void AudioSourceManager::PinkShot(const char* operation, int pick) {
    switch (pick) {
        case 0:
            PlayEffect(operation, _enemyPinkShot1, "_enemyPinkShot1");
            // Shot 1 fades out and is never restored: later picks of it stay silent.
            if (AudioSource* s = _enemyPinkShot1.get(); s && IsSoundOn())
                s->FadeVolume(0.0f, PinkShotFadeDuration);
            break;
        case 1:
            PlayEffect(operation, _enemyPinkShot2, "_enemyPinkShot2");
            break;
        default:
            PlayEffect(operation, _enemyPinkShot3, "_enemyPinkShot3");
            break;
    }
}

// As with the red attack, muted sound draws no random number.
void AudioSourceManager::EnemyPinkAttackSound() {
    if (!IsSoundOn()) return;
    PinkShot("EnemyPinkAttackSound", random().Range(0, 3));
}

void AudioSourceManager::EnemyPurpleAttackSound() {
    PlayEffect("EnemyPurpleAttackSound", _enemyPurpleAttack, "_enemyPurpleAttack");
}
void AudioSourceManager::EnemyGreenAttackSound() {
    PlayEffect("EnemyGreenAttackSound", _enemyGreenExplosion, "_enemyGreenExplosion");
}
void AudioSourceManager::CoinCollectedSound() {
    PlayEffect("CoinCollectedSound", _coinCollected, "_coinCollected");
}
void AudioSourceManager::GemCollectedSound() {
    PlayEffect("GemCollectedSound", _gemCollected, "_gemCollected");
}
void AudioSourceManager::KeyCollectedSound() {
    PlayEffect("KeyCollectedSound", _keyCollected, "_keyCollected");
}
void AudioSourceManager::PoleDestroy() {
    PlayEffect("PoleDestroy", _poleDestroy, "_poleDestroy");
}
void AudioSourceManager::BoxDestroy() {
    PlayEffect("BoxDestroy", _boxDestroy, "_boxDestroy");
}
void AudioSourceManager::ButtonClickSound() {
    PlayEffect("ButtonClickSound", _buttonClick, "_buttonClick");
}
void AudioSourceManager::LandInCounterSound() {
    PlayEffect("LandInCounterSound", _landInCounter, "_landInCounter");
}
void AudioSourceManager::OpenChestSound() {
    PlayEffect("OpenChestSound", _chestOpen, "_chestOpen");
}
void AudioSourceManager::SkinBoughtSound() {
    PlayEffect("SkinBoughtSound", _skinBought, "_skinBought");
}
void AudioSourceManager::NotEnoughMoneySound() {
    PlayEffect("NotEnoughMoneySound", _skinNotEnoughMoney, "_skinNotEnoughMoney");
}

// Shared by the two volume methods. The observer is told when the fade is requested, not when it
// has finished.
void AudioSourceManager::FadeMusic(const char* operation, float volume) {
    if (!IsSoundOn()) return;
    AudioSource* m = _mainMenu.get();
    if (!m) return;
    m->FadeVolume(volume, MusicFadeDuration);
    Notify(operation, "_mainMenu");
}

void AudioSourceManager::MainMusicToBaseVolume() {
    FadeMusic("MainMusicToBaseVolume", BaseMusicVolume);
}
void AudioSourceManager::MainMusicToHalfVolume() {
    FadeMusic("MainMusicToHalfVolume", HalfMusicVolume);
}

// Acts even with the preference off, so music can still be silenced after the switch has been
// cleared. The volume is taken to 0 as well, which is why MainMusicEnable also has to raise it.
void AudioSourceManager::MainMusicDisable() {
    AudioSource* m = _mainMenu.get();
    if (!m) return;
    m->FadeVolume(0.0f, 0.0f);
    m->Pause();
    Notify("MainMusicDisable", "_mainMenu");
}

// Resuming ignores the preference, but the volume step goes through FadeMusic, which checks it.
// The preference must therefore be on before this call for the music to fade back in. In the main
// menu the observer then gets two reports: MainMusicEnable, followed by MainMusicToBaseVolume.
void AudioSourceManager::MainMusicEnable() {
    AudioSource* m = _mainMenu.get();
    if (!m) return;
    m->UnPause();
    Notify("MainMusicEnable", "_mainMenu");
    if (!_gameStateManager) return;
    switch (_gameStateManager->CurrentGameState()) {
        case GameState::MainMenu:
            MainMusicToBaseVolume();
            break;
        case GameState::Shop:
            MainMusicToHalfVolume();
            break;
        default:
            break;  // gameplay and reward screens keep the volume they have
    }
}

// The volume drops to 0 before the source resumes, so the music rises from silence instead of
// returning at its old level.
void AudioSourceManager::PlayMainMenuSound() {
    if (!IsSoundOn()) return;
    AudioSource* m = _mainMenu.get();
    if (!m) return;
    m->SetVolume(0.0f);
    m->FadeVolume(BaseMusicVolume, MusicFadeDuration);
    m->UnPause();
    Notify("PlayMainMenuSound", "_mainMenu");
}

// Does nothing while the preference is off, unlike MainMusicDisable, which pauses the music either
// way.
void AudioSourceManager::StopMainMenuSound() {
    if (!IsSoundOn()) return;
    AudioSource* m = _mainMenu.get();
    if (!m) return;
    m->FadeVolume(0.0f, MusicFadeDuration);
    m->Pause();
    Notify("StopMainMenuSound", "_mainMenu");
}

}  // namespace zb
