/*
 * Turns physics contacts on one enemy collider into limb damage or death. A collision passes the
 * collider and layer filters before its impulse, scaled by the hero's attack rate, goes to the
 * limb. A trigger skips damage and goes through the limb to the controller that owns the whole
 * body. Without a limb both paths do nothing.
 */
#include "src/gameplay/enemies/RagdollCollider.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/gameplay/enemies/BodyPart.h"
#include "src/gameplay/enemies/BodyPartController.h"
#include "src/gameplay/enemies/EnemyFacade.h"

namespace zb {

void RagdollCollider::Awake() {
    _collider = gameObject().GetComponent<zb::Collider>();
}

PlayerTargetSeam* RagdollCollider::controller() {
    if (!_controller && !_searched) {
        // Set before the search so that a failed one is not repeated at every hit; SetController
        // can still supply a hero later.
        _searched = true;
        zb::BodyPart* limb = BodyPart.get();
        zb::BodyPartController* owner = limb ? limb->BodyPartController() : nullptr;
        EnemyFacade* facade = owner ? owner->Facade() : nullptr;
        _controller = facade && facade->PlayerController() ? facade->PlayerController()
                                                           : world().FindObjectOfType<PlayerTargetSeam>();
    }
    return _controller.get();
}

void RagdollCollider::OnCollisionEnter(const Collision& collision) {
    // Reports for other colliders of this body reach this object too; only ours count.
    if (collision.thisCollider != _collider.get() || !collision.gameObject) return;
    const int layer = collision.gameObject->layer;
    // The range check comes first because shifting a 32-bit value by a negative amount or by 32
    // and more is undefined. Layer 9, for example, tests bit 512.
    if (layer < 0 || layer > 31 || !(_applyDamageLayers & (1u << layer))) return;
    zb::BodyPart* limb = BodyPart.get();
    PlayerTargetSeam* player = controller();
    if (!limb || !player) return;
    limb->ApplyDamage(collision.impulse.Length() * player->TargetAttackRate());
}

void RagdollCollider::OnTriggerEnter(zb::Collider& other) {
    if (!other.gameObject().CompareTag(DeathTriggerTag)) return;
    zb::BodyPart* limb = BodyPart.get();
    zb::BodyPartController* controller = limb ? limb->BodyPartController() : nullptr;
    // Several limbs can enter the zone, so a body already dead is not killed again.
    if (controller && controller->IsAlive()) controller->EnemyDead();
}

}  // namespace zb
