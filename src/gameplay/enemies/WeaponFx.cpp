/*
 * Plays one effect when the skin event arrives and another where the weapon hits an accepted
 * layer. Setup supplies both effects and the mask, which starts at zero and so accepts no layer.
 */
#include "src/gameplay/enemies/WeaponFx.h"

#include "engine/physics/Collision.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "src/core/EventManager.h"

namespace zb {

void WeaponFx::Setup(ParticleSystem* confettiFX, ParticleSystem* collisionFX, uint32_t enableFxLayers) {
    _confettiFX = confettiFX;
    _collisionFX = collisionFX;
    _enableFxLayers = enableFxLayers;
}

void WeaponFx::Awake() {
    EventManager::Subscribe(EventName::BuyNewSkin, this, &WeaponFx::PlayConfettiParticles);
}

void WeaponFx::PlayConfettiParticles() {
    if (_confettiFX) _confettiFX->Play();
}

void WeaponFx::OnCollisionEnter(const Collision& collision) {
    // The contact count must be above zero because the first point is read below.
    if (!collision.gameObject || collision.contactCount == 0) return;
    const int layer = collision.gameObject->layer;
    if (layer < 0 || layer > 31 || !(_enableFxLayers & (1u << layer))) return;
    ParticleSystem* fx = _collisionFX.get();
    if (!fx) return;
    // One effect serves every hit, so it is moved to the contact before playing.
    fx->transform().SetPosition(collision.points[0].point);
    fx->Play();
}

}  // namespace zb
