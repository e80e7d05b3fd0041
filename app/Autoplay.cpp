/*
 * Plays levels by itself as a state machine. Step runs the handler of the current phase, and
 * between them BeginLevel moves from WaitMenu to Playing, EndLevel to AfterLevel, and LevelLoaded
 * writes the level's line and goes back to WaitMenu or ends the run. The handlers share one finger
 * with the screen bots, which is why a pending tap is lifted before the phase runs. _fingerSince
 * is in scaled time and _phaseSince in unscaled time, so the two must not be mixed.
 */
#include "app/Autoplay.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "app/BotFinger.h"
#include "app/BotLookup.h"
#include "app/BotScreens.h"
#include "app/BotTargets.h"
#include "app/BotUnstick.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "src/core/EventManager.h"
#include "src/core/GameStateManager.h"
#include "src/core/level/LevelFacade.h"
#include "src/gameplay/player/controller/PlayerController.h"
#include "src/gameplay/player/health/PlayerHealthController.h"
#include "src/gameplay/world/LevelTemplateParser.h"
#include "src/save/GameSaveManager.h"

namespace zb {
namespace {

constexpr int kLevelStartKey = 0xB071;
constexpr int kEnemyDeathKey = 0xB072;
constexpr int kDestroyBoxKey = 0xB073;
constexpr int kLevelLoadedKey = 0xB074;
constexpr double kMenuRetrySeconds = 1.0;  // unscaled; a touch that started nothing is lifted

EventAction Handler(int key, std::function<void()> fn = {}) {
    return EventAction::Keyed(nullptr, key, std::move(fn));
}

}  // namespace

Autoplay::Autoplay(World& world, int levels, Sink sink)
    : _world(world),
      _input(world.services().TryResolve<Input>()),
      _finger(std::make_unique<BotFinger>(_input)),
      _targets(std::make_unique<BotTargets>(world)),
      _screens(std::make_unique<BotScreens>(world)),
      _unstick(std::make_unique<BotUnstick>()),
      _levels(levels),
      _sink(std::move(sink)) {
    EventManager::Subscribe(EventName::LevelStart, Handler(kLevelStartKey, [this] { BeginLevel(); }));
    EventManager::Subscribe(EventName::EnemyDeath, Handler(kEnemyDeathKey, [this] {
                                if (_phase == Phase::Playing) ++_level.kills;
                            }));
    EventManager::Subscribe(EventName::DestroyBox, Handler(kDestroyBoxKey, [this] {
                                if (_phase == Phase::Playing) ++_level.boxes;
                            }));
    EventManager::Subscribe(EventName::LevelLoaded, Handler(kLevelLoadedKey, [this] { LevelLoaded(); }));
    _subscribed = true;
    // Finish writes the summary even here, and done() is true before the first Step. It works
    // without an Input because the finger is up, and BotFinger::Up then returns before using it.
    if (!_input || _levels <= 0) Finish();
}

// The handlers capture this, so they must be gone before the object is. The empty callbacks passed
// here serve only to carry the keys.
Autoplay::~Autoplay() {
    if (!_subscribed) return;
    EventManager::Unsubscribe(EventName::LevelStart, Handler(kLevelStartKey));
    EventManager::Unsubscribe(EventName::EnemyDeath, Handler(kEnemyDeathKey));
    EventManager::Unsubscribe(EventName::DestroyBox, Handler(kDestroyBoxKey));
    EventManager::Unsubscribe(EventName::LevelLoaded, Handler(kLevelLoadedKey));
}

// Managers are searched among inactive objects too, the hero's components below only among active
// ones. Each lookup can give null, and the callers check for it.
GameStateManager* Autoplay::StateMachine() {
    return FindKept(_world, _gsm, true);
}
PlayerController* Autoplay::Player() {
    return FindKept(_world, _player);
}
PlayerHealthController* Autoplay::Health() {
    return FindKept(_world, _health);
}
GameSaveManager* Autoplay::Save() {
    return FindKept(_world, _save, true);
}

double Autoplay::Now() const {
    return _world.time().time;
}
double Autoplay::Unscaled() const {
    return _world.time().unscaledTime;
}

void Autoplay::Emit(const std::string& line) {
    if (_sink) {
        _sink(line);
        return;
    }
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

void Autoplay::Step() {
    if (_done) return;
    // The menu timeout counts from the first Step, not from construction.
    if (_phaseSince < 0) _phaseSince = Unscaled();
    if (_finger->Step()) return;  // the lift of last step's tap
    switch (_phase) {
        case Phase::WaitMenu:
            return StepMenu();
        case Phase::Playing:
            return StepPlaying();
        case Phase::AfterLevel:
            return StepAfterLevel();
        case Phase::Over:
            return;
    }
}

Vec2 Autoplay::Anchor() const {
    // Low on the screen, clear of the menu's buttons, with room for the stick around it.
    Vec2 screen = _input->screenSize();
    return {screen.x * 0.5f, screen.y * 0.3f};
}

void Autoplay::StepMenu() {
    const double now = Unscaled();
    if (now - _phaseSince > MenuTimeout) return Finish();
    auto* gsm = StateMachine();
    auto* player = Player();
    const GameState state = gsm ? gsm->CurrentGameState() : GameState::Gameplay;
    if ((state != GameState::MainMenu && state != GameState::Shop) || !player) return;
    // The hub's buttons (a tutorial, the upgrades) and the shops come before the level.
    if (!_finger->down() && (_screens->Step(*_finger) || _screens->MenuPending())) return;
    if (state != GameState::MainMenu) return;
    Joystick* stick = player->joystick();
    if (!stick || !stick->isActiveAndEnabled() || !stick->inputEnabled()) return;
    // A touch that started the level has already left this phase through BeginLevel, so one still
    // held after the retry time did nothing. A later step presses again.
    if (_finger->down() && now - _menuTouchAt > kMenuRetrySeconds) return _finger->Up();
    if (!_finger->down()) {
        // A popup over the menu (the wheel, a shop) would take the touch meant for the joystick.
        auto* ui = _world.services().TryResolve<UiSystem>();
        GameObject* hit = ui ? ui->Raycast(Anchor()) : nullptr;
        if (hit && !hit->GetComponent<Joystick>()) return;
        _finger->Down(Anchor());
        _menuTouchAt = now;
        // Scaled time, unlike _menuTouchAt: StepPlaying keeps holding this same touch and measures
        // HoldSeconds from here.
        _fingerSince = Now();
    }
}

void Autoplay::BeginLevel() {
    if (_phase == Phase::AfterLevel && _level.open) {
        // A bonus level paid to go on: the same level, its clock and counts run on.
        _phase = Phase::Playing;
        // The result stays set, so the next EndLevel updates the seconds without counting the
        // level twice.
        _phaseSince = Unscaled();
        return;
    }
    if (_phase != Phase::WaitMenu) return;
    _phase = Phase::Playing;
    _phaseSince = Unscaled();
    _level = Level{};
    _unstick->Reset();
    _level.open = true;
    _level.start = Now();
    _level.startUnscaled = Unscaled();
    // coinsSpent is a running total, so this level's share is the difference: 300 at the last
    // start and 450 now gives 150.
    _level.spent = _screens->coinsSpent() - _spentBefore;
    _spentBefore = _screens->coinsSpent();
    if (auto* save = Save()) {
        _level.number = save->GameSaveData.OverallLevel + 1;
        // Read after the menu purchases, so they do not lower the coins reported for the level.
        _level.coinsAtStart = save->GetCurrency(CurrencyType::Soft);
        _level.gemsAtStart = save->GetCurrency(CurrencyType::Hard);
        if (_startCounter < 0) _startCounter = save->GameSaveData.OverallLevel;
    }
    LevelFacade* facade = LevelFacade::Instance.get();
    _level.type = LevelTemplateParser::ToString(facade ? facade->LevelType : LevelType::BaseLevel);
}

// Damage taken and keys picked up, read off the hero's health and the save every step.
void Autoplay::TrackLevel() {
    if (auto* health = Health()) {
        // The first reading only sets the baseline, and healing moves it without being subtracted:
        // 100, 70, 90, 80 adds 30 and 10, so 40 damage.
        if (_level.lastHealth >= 0 && health->currentHealth < _level.lastHealth)
            _level.damage += _level.lastHealth - health->currentHealth;
        _level.lastHealth = health->currentHealth;
    }
    if (auto* save = Save()) {
        const int keys = save->GameSaveData.KeysForChests;
        if (_level.lastKeys >= 0 && keys > _level.lastKeys) _level.keys += keys - _level.lastKeys;
        _level.lastKeys = keys;
    }
}

float Autoplay::RadiusPixels() {
    auto* player = Player();
    Joystick* stick = player ? player->joystick() : nullptr;
    RectTransform* bg = stick ? stick->background.get() : nullptr;
    if (!bg || stick->radius() <= 0) return FallbackRadiusPixels;
    // The radius is in the background's units; measure how many of them a screen pixel spans.
    Vec2 a = Anchor();
    float unitsPer100 = (bg->ScreenToLocal(a + Vec2{100, 0}) - bg->ScreenToLocal(a)).Length();
    if (!(unitsPer100 > 0)) return FallbackRadiusPixels;
    // With 100 pixels spanning 50 units, a radius of 120 units gives 120 * 100 / 50 = 240 pixels.
    return stick->radius() * 100.0f / unitsPer100;
}

void Autoplay::StepPlaying() {
    _steering = {};
    // Tracked before the state checks so that the hit that ends the level is still counted.
    TrackLevel();
    auto* gsm = StateMachine();
    const GameState state = gsm ? gsm->CurrentGameState() : GameState::MainMenu;
    if (state == GameState::LevelComplete) return EndLevel("complete");
    if (state == GameState::LevelFailed) return EndLevel("failed");
    // The doubled unscaled limit ends a level whose scaled clock runs slowly or stands still: 120
    // scaled or 240 unscaled seconds, whichever comes first.
    if (Now() - _level.start >= LevelTimeout || Unscaled() - _level.startUnscaled >= 2 * LevelTimeout) {
        // Given up like a lost level: the failed screen, then the same level again.
        EndLevel("timeout");
        if (gsm) gsm->SetGameState(GameState::LevelFailed);
        return;
    }
    // The tap finale takes the finger off the stick.
    if (_screens->Step(*_finger)) return;

    const double now = Now();
    // _fingerSince marks the last press or lift of the stick touch, giving 3 s down and 0.3 s up.
    // A press uses up its step, so the stick is first pushed in the step after it.
    if (_finger->down() && now - _fingerSince >= HoldSeconds) {
        _finger->Up();
        _fingerSince = now;
        return;
    }
    if (!_finger->down()) {
        if (now - _fingerSince < ReleaseSeconds) return;
        _finger->Down(Anchor());
        _fingerSince = now;
        return;
    }
    auto* player = Player();
    Transform* hip = player ? player->HipTransform() : nullptr;
    float healthShare = 1.0f;
    if (auto* health = Health(); health && health->maxHealth > 0)
        healthShare = float(health->currentHealth) / float(health->maxHealth);
    Vec3 target;
    // With no hero or target the finger rests on the anchor, which centres the stick, and
    // _steering stays zero.
    if (!hip || !_targets->Choose(hip->position(), healthShare, target)) return _finger->Move(Anchor());
    const Vec3 from = hip->position();
    _steering = _unstick->Adjust(from, Vec2{target.x - from.x, target.z - from.z}.Normalized(), Now());
    // World x/z become screen x/y. A target 3 along x and 4 along z gives (0.6, 0.8) if Adjust
    // leaves it alone; at a 240 pixel radius the finger goes 0.9 * 240 = 216 pixels out, (129.6,
    // 172.8) from the anchor.
    _finger->Move(Anchor() + _steering * (StickReach * RadiusPixels()));
}

void Autoplay::EndLevel(const char* result) {
    _finger->Up();
    if (_level.result.empty()) {
        _level.result = result;
        _level.seconds = Now() - _level.start;
        ++_levelsPlayed;
        if (_level.result == "complete") ++_complete;
        if (_level.result != "complete") ++_failed;  // a timed-out level counts as lost
    } else {
        _level.seconds = Now() - _level.start;  // a continued bonus level: its whole play time
    }
    _phase = Phase::AfterLevel;
    _phaseSince = Unscaled();
}

void Autoplay::StepAfterLevel() {
    if (Unscaled() - _phaseSince > ScreensTimeout) return Finish();
    _screens->Step(*_finger);
}

void Autoplay::LevelLoaded() {
    if (_phase != Phase::AfterLevel) return;
    // The line waits until here so that coins and gems gained on the screens after the level are
    // in it.
    WriteLevelLine();
    if (_levelsPlayed >= _levels) return Finish();
    _phase = Phase::WaitMenu;
    _phaseSince = Unscaled();
}

void Autoplay::WriteLevelLine() {
    if (!_level.open) return;
    // Cleared first, so a later call from Finish writes nothing more for this level.
    _level.open = false;
    double coins = 0, gems = 0;
    if (auto* save = Save()) {
        coins = save->GetCurrency(CurrencyType::Soft) - _level.coinsAtStart;
        gems = save->GetCurrency(CurrencyType::Hard) - _level.gemsAtStart;
    }
    nlohmann::ordered_json line;
    line["level"] = _level.number;
    line["type"] = _level.type;
    // The result is empty when Finish cut the level off during play; such a level is missing from
    // the summary's counts too.
    line["result"] = _level.result.empty() ? "unfinished" : _level.result;
    line["seconds"] = std::round(_level.seconds * 100.0) / 100.0;
    line["kills"] = _level.kills;
    line["coins"] = std::llround(coins);
    line["gems"] = std::llround(gems);
    line["damage"] = _level.damage;
    line["boxes"] = _level.boxes;
    line["keys"] = _level.keys;
    line["spent"] = std::llround(_level.spent);
    Emit(line.dump());
}

// Can be called repeatedly: the finger is then already up, no level is open, and the flag stops a
// second summary.
void Autoplay::Finish() {
    if (_phase == Phase::Playing && _level.result.empty()) _level.seconds = Now() - _level.start;
    _finger->Up();
    WriteLevelLine();
    _done = true;
    _phase = Phase::Over;
    if (_summaryWritten) return;
    _summaryWritten = true;
    nlohmann::ordered_json line;
    line["summary"] = true;
    line["levels"] = _levelsPlayed;
    line["complete"] = _complete;
    line["failed"] = _failed;
    // The counters appear only if a level began with a save present, since _startCounter is -1
    // until then.
    if (auto* save = Save(); save && _startCounter >= 0) {
        line["levelCounterStart"] = _startCounter;
        line["levelCounterEnd"] = save->GameSaveData.OverallLevel;
    }
    Emit(line.dump());
}

}  // namespace zb
