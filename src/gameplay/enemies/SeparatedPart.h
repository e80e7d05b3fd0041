#pragma once
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zb {

class ParticleSystem;

/// The effect left where a limb came off: a burst and a short flow of particles in the enemy's
/// colour.
class SeparatedPart : public Component {
public:
    void Setup(ParticleSystem* explosionParticle, ParticleSystem* flowingParticle);

    /// The start colour of every particle system under both effects (children included).
    void SetParticleColor(const Color& color);
    void PlayExplosionParticle();
    void PlayFlowingParticle();

    ParticleSystem* explosionParticle() const { return _explosionParticle.get(); }
    ParticleSystem* flowingParticle() const { return _flowingParticle.get(); }

private:
    static void Tint(ParticleSystem* root, const Color& color);

    Ref<ParticleSystem> _explosionParticle;
    Ref<ParticleSystem> _flowingParticle;
};

}  // namespace zb
