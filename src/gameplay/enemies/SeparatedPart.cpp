/*
 * Holds two particle effects, colours each with everything beneath it, and plays them separately
 * on request. Setup has to supply the effects first; a missing one is skipped.
 */
#include "src/gameplay/enemies/SeparatedPart.h"

#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

namespace zb {

void SeparatedPart::Setup(ParticleSystem* explosionParticle, ParticleSystem* flowingParticle) {
    _explosionParticle = explosionParticle;
    _flowingParticle = flowingParticle;
}

void SeparatedPart::Tint(ParticleSystem* root, const Color& color) {
    if (!root) return;
    // The walk starts from the effect's own object, so nested systems get the same colour as their
    // root.
    for (ParticleSystem* ps : root->gameObject().GetComponentsInChildren<ParticleSystem>(true))
        ps->settings.startColor = color;
}

void SeparatedPart::SetParticleColor(const Color& color) {
    Tint(_explosionParticle.get(), color);
    Tint(_flowingParticle.get(), color);
}

void SeparatedPart::PlayExplosionParticle() {
    if (_explosionParticle) _explosionParticle->Play();
}

void SeparatedPart::PlayFlowingParticle() {
    if (_flowingParticle) _flowingParticle->Play();
}

}  // namespace zb
