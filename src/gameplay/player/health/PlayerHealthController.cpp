/*
 * Keeps the hero's health, mirrors it in the bar and fails the level when it runs out. Level
 * events show and hide the bar, while damage and healing count only in the Gameplay state, read
 * from the state manager on each call. Start and AddHp share one path that re-reads the maximum
 * and refills health. The bar, the UI and the state manager may each be absent, so they are tested
 * before use.
 */
#include "src/gameplay/player/health/PlayerHealthController.h"

#include "engine/render/Highlight.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/inject/Container.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "src/core/EventManager.h"
#include "src/core/GameStateManager.h"
#include "src/feedback/VibrationService.h"
#include "src/gameplay/player/health/HealVignette.h"
#include "src/gameplay/player/health/HealthBarUI.h"
#include "src/ui/UIFacade.h"
#include "src/ui/hud/GameplayScreen.h"

namespace zb {
namespace {

// Keeps health arithmetic inside 32 bits whatever an attack or a kit asks for.
int32_t Clamp32(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

void PlayerHealthController::Construct(GameStateManager* gameStateManager, UIFacade* uIFacade) {
    _gameStateManager = gameStateManager;
    _uIFacade = uIFacade;
}

void PlayerHealthController::Inject(const Container& container) {
    Construct(container.TryResolve<GameStateManager>(), container.TryResolve<UIFacade>());
}

int32_t PlayerHealthController::HealthFromTable(float num) {
    // A table's 2.1 is stored as 2.0999999: plain truncation would give 209. A thousandth of a
    // health point is far above float error at table sizes and far below any real fraction.
    constexpr double kTolerance = 1e-3;
    const double scaled = static_cast<double>(num) * 100.0;
    // NaN has to leave here: std::clamp would let it through, and converting it to an integer is
    // undefined. Infinities need no such test, as the clamp below brings them to the int32 limits.
    if (std::isnan(scaled)) return 0;
    // The nudge points away from zero, so negative values behave alike: -2.1 becomes about
    // -210.001 and truncates to -210, not -209.
    const double nudged = scaled + (scaled >= 0.0 ? kTolerance : -kTolerance);
    constexpr double lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::trunc(std::clamp(nudged, lo, hi)));
}

void PlayerHealthController::Awake() {
    EventManager::Subscribe(EventName::LevelLoaded, this, &PlayerHealthController::HideHealthBar);
    EventManager::Subscribe(EventName::LevelFail, this, &PlayerHealthController::HideHealthBar);
    EventManager::Subscribe(EventName::LevelComplete, this, &PlayerHealthController::HideHealthBar);
    // ShowHealthBar checks the state itself, so with a state manager present this event shows the
    // bar only if the state is already Gameplay.
    EventManager::Subscribe(EventName::LevelStart, this, &PlayerHealthController::ShowHealthBar);
    HitHighlight();  // made with the hero, not at its first hit in the middle of a fight
}

void PlayerHealthController::Start() {
    SetMaxHealthFromUpgrade();
}

void PlayerHealthController::AddHp() {
    SetMaxHealthFromUpgrade();
}

void PlayerHealthController::SetMaxHealthFromUpgrade() {
    // Without a callback the configured maximum is kept, but health is still refilled to it.
    const int32_t h = healthUpgrade ? HealthFromTable(healthUpgrade()) : maxHealth;
    maxHealth = h;
    currentHealth = h;
    if (HealthBarUI* bar = _healthBarUI.get()) bar->SetMaxHealth(h);
    Log::Info("maxHealth" + std::to_string(h));
}

bool PlayerHealthController::InGameplay() const {
    return _gameStateManager && _gameStateManager->CurrentGameState() == GameState::Gameplay;
}

void PlayerHealthController::ShowHealth() {
    if (HealthBarUI* bar = _healthBarUI.get()) bar->SetHealth(currentHealth);
}

void PlayerHealthController::ApplyDamage(int damage) {
    if (!InGameplay()) return;
    VibrationService::ApplyDamage();
    StartRoutine(HitFlash());
    // Widened to 64 bits before subtracting, since the difference of two ints may not fit in 32.
    currentHealth = Clamp32(static_cast<int64_t>(currentHealth) - damage);
    // The bar is updated before the state changes, so it already shows the final value when the
    // level fails. InGameplay() above has proved the state manager non-null.
    ShowHealth();
    // The new state stops later damage, so the level fails once.
    if (currentHealth <= 0) _gameStateManager->SetGameState(GameState::LevelFailed);
}

Highlight& PlayerHealthController::HitHighlight() {
    // A Highlight already on the hero is reused with its own settings; the red flash values go
    // only on one created here.
    if (auto* flash = gameObject().GetComponent<Highlight>()) return *flash;
    auto& flash = gameObject().AddComponent<Highlight>();
    flash.mode = HighlightMode::Flash;
    flash.color = {1.0f, 0.15f, 0.1f, 1.0f};
    flash.flashAmount = 0.6f;
    return flash;
}

Routine PlayerHealthController::HitFlash() {
    // The routine outlives this call, and the Highlight may be destroyed during the wait, so it is
    // held through a Ref and tested again before being switched off.
    const Ref<Highlight> held(HitHighlight());
    held->SetHighlighted(true);
    co_await Wait(HitFlashSeconds);
    if (held) held->SetHighlighted(false);
}

void PlayerHealthController::ApplyHealth(int health) {
    if (_uIFacade)
        if (GameplayScreen* screen = _uIFacade->GameplayScreen())
            if (HealVignette* vignette = screen->HealVignette.get()) vignette->ActiveVignette();
    if (!InGameplay()) return;
    VibrationService::KeepMedKit();
    // With a maximum of 100, health 70 plus a kit of 100 gives 170, which is cut to 100.
    currentHealth = Clamp32(std::min<int64_t>(maxHealth, static_cast<int64_t>(currentHealth) + health));
    ShowHealth();
}

void PlayerHealthController::HideHealthBar() {
    if (HealthBarUI* bar = _healthBarUI.get()) bar->gameObject().SetActive(false);
}

void PlayerHealthController::ShowHealthBar() {
    // Without a state machine (a bare scene) there is no level to have ended.
    if (_gameStateManager && !InGameplay()) return;
    if (HealthBarUI* bar = _healthBarUI.get()) bar->gameObject().SetActive(true);
}

}  // namespace zb
