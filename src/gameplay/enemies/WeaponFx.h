#pragma once
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zb {

class ParticleSystem;

/// On the hero's weapon: sparks where it strikes something on the chosen layers, and confetti
/// when a new skin is bought.
class WeaponFx : public Component {
public:
    void Setup(ParticleSystem* confettiFX, ParticleSystem* collisionFX, uint32_t enableFxLayers);

    void PlayConfettiParticles();

    /// Subscribes to BuyNewSkin.
    void Awake() override;
    void OnCollisionEnter(const Collision& collision) override;

    ParticleSystem* collisionFX() const { return _collisionFX.get(); }
    ParticleSystem* confettiFX() const { return _confettiFX.get(); }

private:
    Ref<ParticleSystem> _confettiFX;
    Ref<ParticleSystem> _collisionFX;
    uint32_t _enableFxLayers = 0;
};

}  // namespace zb
