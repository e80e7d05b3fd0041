#include "src/gameplay/player/health/PlayerTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "src/gameplay/player/health/MedKit.h"
#include "src/gameplay/player/health/PlayerHealthController.h"

namespace zb {

void PlayerTrigger::OnTriggerEnter(Collider& other) {
    MedKit* kit = other.gameObject().GetComponent<MedKit>();
    // The hip's own entry and the kit's word for it can both arrive: the kit is taken once.
    if (!kit || !kit->available()) return;
    if (_healFX) _healFX->Play();
    kit->Apply(transform().position() + ApplyOffset);
    if (_playerHealthController) _playerHealthController->ApplyHealth(kit->HealthCount);
}

}  // namespace zb
