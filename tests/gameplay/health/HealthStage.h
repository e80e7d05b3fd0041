#pragma once
#include <string>
#include <vector>

#include "engine/haptics/Haptics.h"
#include "tests/gameplay/player_controller/HeroStage.h"

namespace zb {
class GameplayScreen;
class HealVignette;
class HealthBarUI;
class MedKit;
class ParticleSystem;
class PlayerHealthController;
}  // namespace zb

namespace zb::test {

/// The hero on its platform in a game scene whose interface has the gameplay HUD with the heal
/// vignette, so a heal can be seen. Haptic pulses are recorded by operation. The hero (built by
/// the real builder, health and all) stands at the origin, in the main menu.
class HealthStage : public HeroStage {
protected:
    HealthStage();
    ~HealthStage() override;
    void SetUp() override;

    /// A fresh hero in place of the current one (health starts over at the saved level).
    void RebuildHero();
    PlayerHealthController& Health() const;
    HealthBarUI& Bar() const;
    bool BarShown() const;

    /// A med kit built by the game's builder on a stage at the origin, `offset` from its centre.
    MedKit& PlaceMedKit(const Vec3& offset = {4.0f, 0.0f, 0.0f});
    /// Puts the kit where the hero stands and lets the physics find the overlap.
    void PutUnderHero(MedKit& kit);
    /// The kit was taken: trigger off, flown up above where the hip was and shrunk away (after
    /// the flight), still in the scene.
    void ExpectConsumed(MedKit& kit, const Vec3& hipWhenTaken);
    ParticleSystem& HealFx() const;
    int Pulses(const std::string& operation) const;

    Haptics haptics;
    std::vector<std::string> pulses;
    GameplayScreen* hud = nullptr;
    HealVignette* vignette = nullptr;
    GameObject* stageObject = nullptr;
};

}  // namespace zb::test
