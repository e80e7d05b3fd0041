#pragma once
#include <cstdint>
#include <functional>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/gameplay/player/controller/PlayerHealthSeam.h"

namespace zb {

class GameStateManager;
class HealthBarUI;
class Highlight;
class UIFacade;

/// The hero's integer health and its bar. Enemy attacks and the fall check take health away
/// during play; reaching zero fails the level. Med kits give it back (never above the maximum)
/// and flash the heal vignette. The maximum comes from the health upgrade level. A new one comes
/// with every level's hero, so health starts full.
class PlayerHealthController : public Component, public PlayerHealthSeam {
public:
    static constexpr int32_t DefaultMaxHealth = 100;
    /// Scaled seconds the hero's body flashes red after a hit that counted.
    static constexpr float HitFlashSeconds = 0.15f;

    void Construct(GameStateManager* gameStateManager, UIFacade* uIFacade);
    void Inject(const Container& container) override;

    Ref<HealthBarUI> _healthBarUI;
    int32_t maxHealth = DefaultMaxHealth;
    int32_t currentHealth = DefaultMaxHealth;
    /// The health table's value for the current health level, as the hero's controller reads
    /// it (its `upgradeHpData` at its `hpLevel`). Set by the hero's builder; empty: the maximum
    /// stays as configured.
    std::function<float()> healthUpgrade;

    /// Health from a table value: ×100, truncated toward zero (1.25 gives 125). Values written
    /// as hundredths (2.1) give their exact figure although a float holds them a hair below.
    static int32_t HealthFromTable(float num);

    /// Only during play: a haptic pulse, a red flash of the hero, `damage` off the health (no
    /// lower bound) and, at zero or below, the level fails.
    void ApplyDamage(int damage) override;
    /// Flashes the heal vignette whatever the state; during play also restores `health`, up to
    /// the maximum.
    void ApplyHealth(int health);
    /// The health level rose: the maximum is read again and health is full.
    void AddHp();
    void HideHealthBar() override;
    /// Shows the bar, but only while the level is being played (a ride that ends after the level
    /// did keeps it hidden).
    void ShowHealthBar() override;

    /// Subscribes the bar to the level events.
    void Awake() override;
    /// Sets the maximum from the upgrade level and fills the health.
    void Start() override;

private:
    void SetMaxHealthFromUpgrade();
    bool InGameplay() const;
    void ShowHealth();
    Routine HitFlash();
    Highlight& HitHighlight();

    GameStateManager* _gameStateManager = nullptr;
    UIFacade* _uIFacade = nullptr;
};

}  // namespace zb
