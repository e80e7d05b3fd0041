#include "app/Autoplay.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "src/core/EventManager.h"
#include "src/core/GameStateManager.h"
#include "src/core/level/LevelFacade.h"
#include "src/gameplay/enemies/EnemyFacade.h"
#include "src/gameplay/player/controller/PlayerController.h"
#include "src/gameplay/world/LevelTemplateParser.h"
#include "src/gameplay/world/PoleStart.h"
#include "src/save/GameSaveManager.h"

namespace zb {
namespace {

constexpr int kLevelStartKey = 0xB071;
constexpr int kEnemyDeathKey = 0xB072;
constexpr double kMenuRetrySeconds = 1.0;  // unscaled; a touch that started nothing is lifted

EventAction Handler(int key, std::function<void()> fn = {}) { return EventAction::Keyed(nullptr, key, std::move(fn)); }

float HorizontalDistance(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

Autoplay::Autoplay(World& world, int levels, Sink sink)
    : _world(world), _input(world.services().TryResolve<Input>()), _levels(levels), _sink(std::move(sink)) {
    EventManager::Subscribe(EventName::LevelStart, Handler(kLevelStartKey, [this] { BeginLevel(); }));
    EventManager::Subscribe(EventName::EnemyDeath, Handler(kEnemyDeathKey, [this] {
                                if (_phase == Phase::Playing) ++_kills;
                            }));
    _subscribed = true;
    if (!_input || _levels <= 0) Finish();
}

Autoplay::~Autoplay() {
    if (!_subscribed) return;
    EventManager::Unsubscribe(EventName::LevelStart, Handler(kLevelStartKey));
    EventManager::Unsubscribe(EventName::EnemyDeath, Handler(kEnemyDeathKey));
}

double Autoplay::Now() const { return _world.time().time; }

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
    if (_phase == Phase::WaitMenu)
        StepMenu();
    else if (_phase == Phase::Playing)
        StepPlaying();
}

Vec2 Autoplay::Anchor() const {
    // Low on the screen, clear of the menu's buttons, with room for the stick around it.
    Vec2 screen = _input->screenSize();
    return {screen.x * 0.5f, screen.y * 0.3f};
}

void Autoplay::StepMenu() {
    const double now = _world.time().unscaledTime;
    if (_menuSince < 0) _menuSince = now;
    if (now - _menuSince > MenuTimeout) {
        Finish();
        return;
    }
    auto* gsm = _world.FindObjectOfType<GameStateManager>(true);
    auto* player = _world.FindObjectOfType<PlayerController>();
    if (!gsm || gsm->CurrentGameState() != GameState::MainMenu || !player) return;
    Joystick* stick = player->joystick();
    if (!stick || !stick->isActiveAndEnabled() || !stick->inputEnabled()) return;
    if (_holding && now - _menuTouchAt > kMenuRetrySeconds) {
        _input->FeedTouchUp();
        _holding = false;
        return;
    }
    if (!_holding) {
        _input->FeedTouchDown(Anchor());
        _holding = true;
        _menuTouchAt = now;
        _fingerSince = Now();
    }
}

void Autoplay::BeginLevel() {
    if (_phase != Phase::WaitMenu) return;
    _phase = Phase::Playing;
    _levelStart = Now();
    _levelStartUnscaled = _world.time().unscaledTime;
    _kills = 0;
    _level = 0;
    _coinsAtStart = _gemsAtStart = 0;
    if (auto* save = _world.FindObjectOfType<GameSaveManager>(true)) {
        _level = save->GameSaveData.OverallLevel + 1;
        _coinsAtStart = save->GetCurrency(CurrencyType::Soft);
        _gemsAtStart = save->GetCurrency(CurrencyType::Hard);
    }
    LevelFacade* facade = LevelFacade::Instance.get();
    _levelType = LevelTemplateParser::ToString(facade ? facade->LevelType : LevelType::BaseLevel);
}

bool Autoplay::Target(const Vec3& hip, Vec3& target) const {
    float best = std::numeric_limits<float>::infinity();
    for (EnemyFacade* enemy : _world.FindObjectsOfType<EnemyFacade>()) {
        Transform* enemyHip = enemy->IsAlive() ? enemy->HipTransform() : nullptr;
        if (!enemyHip) continue;
        Vec3 p = enemyHip->position();
        float d = HorizontalDistance(hip, p);
        if (d < best) best = d, target = p;
    }
    if (best < std::numeric_limits<float>::infinity()) return true;
    for (PoleStart* pole : _world.FindObjectsOfType<PoleStart>()) {
        Collider* trigger = pole->gameObject().GetComponent<Collider>();
        if (!trigger || !trigger->enabled()) continue;  // already boarded
        Vec3 p = pole->transform().position();
        float d = HorizontalDistance(hip, p);
        if (d < best) best = d, target = p;
    }
    return best < std::numeric_limits<float>::infinity();
}

float Autoplay::RadiusPixels() const {
    auto* player = _world.FindObjectOfType<PlayerController>();
    Joystick* stick = player ? player->joystick() : nullptr;
    RectTransform* bg = stick ? stick->background.get() : nullptr;
    if (!bg || stick->radius() <= 0) return FallbackRadiusPixels;
    // The radius is in the background's units; measure how many of them a screen pixel spans.
    Vec2 a = Anchor();
    float unitsPer100 = (bg->ScreenToLocal(a + Vec2{100, 0}) - bg->ScreenToLocal(a)).Length();
    if (!(unitsPer100 > 0)) return FallbackRadiusPixels;
    return stick->radius() * 100.0f / unitsPer100;
}

void Autoplay::StepPlaying() {
    _steering = {};
    auto* gsm = _world.FindObjectOfType<GameStateManager>(true);
    const GameState state = gsm ? gsm->CurrentGameState() : GameState::MainMenu;
    if (state == GameState::LevelComplete) return EndLevel("complete");
    if (state == GameState::LevelFailed) return EndLevel("failed");
    if (Now() - _levelStart >= LevelTimeout || _world.time().unscaledTime - _levelStartUnscaled >= 2 * LevelTimeout)
        return EndLevel("timeout");

    const double now = Now();
    if (_holding && now - _fingerSince >= HoldSeconds) {
        _input->FeedTouchUp();
        _holding = false;
        _fingerSince = now;
        return;
    }
    if (!_holding) {
        if (now - _fingerSince < ReleaseSeconds) return;
        _input->FeedTouchDown(Anchor());
        _holding = true;
        _fingerSince = now;
        return;
    }
    auto* player = _world.FindObjectOfType<PlayerController>();
    Transform* hip = player ? player->HipTransform() : nullptr;
    Vec3 target;
    if (!hip || !Target(hip->position(), target)) {
        _input->FeedTouchMove(Anchor());
        return;
    }
    const Vec3 from = hip->position();
    _steering = Vec2{target.x - from.x, target.z - from.z}.Normalized();
    _input->FeedTouchMove(Anchor() + _steering * (StickReach * RadiusPixels()));
}

void Autoplay::EndLevel(const char* result) {
    if (_holding) _input->FeedTouchUp();
    _holding = false;
    double coins = 0, gems = 0;
    if (auto* save = _world.FindObjectOfType<GameSaveManager>(true)) {
        coins = save->GetCurrency(CurrencyType::Soft) - _coinsAtStart;
        gems = save->GetCurrency(CurrencyType::Hard) - _gemsAtStart;
    }
    nlohmann::ordered_json line;
    line["level"] = _level;
    line["type"] = _levelType;
    line["result"] = result;
    line["seconds"] = std::round((Now() - _levelStart) * 100.0) / 100.0;
    line["kills"] = _kills;
    line["coins"] = std::llround(coins);
    line["gems"] = std::llround(gems);
    Emit(line.dump());
    ++_levelsPlayed;
    if (std::string_view(result) == "complete") ++_complete;
    if (std::string_view(result) == "failed") ++_failed;
    // The screens after a finished level are not driven yet, so the run stops at the first end.
    _phase = Phase::Over;
    Finish();
}

void Autoplay::Finish() {
    _done = true;
    _phase = Phase::Over;
    if (_summaryWritten) return;
    _summaryWritten = true;
    nlohmann::ordered_json line;
    line["summary"] = true;
    line["levels"] = _levelsPlayed;
    line["complete"] = _complete;
    line["failed"] = _failed;
    Emit(line.dump());
}

}  // namespace zb
