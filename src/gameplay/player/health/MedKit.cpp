/*
 * Spins the kit about the vertical each frame and sends body contacts to the PlayerTrigger found
 * through the parents of the collider that entered. That pick-up tests available() and calls back
 * into Apply. Whether the kit is taken is kept solely in the trigger collider's enabled flag.
 */
#include "src/gameplay/player/health/MedKit.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "src/gameplay/player/health/PlayerTrigger.h"

namespace zb {

Collider* MedKit::trigger() const {
    return gameObject().GetComponent<Collider>();
}

bool MedKit::available() const {
    Collider* c = trigger();
    return c && c->enabled();
}

void MedKit::Update() {
    Transform& t = transform();
    t.SetRotation(Quat::AngleAxis(_rotateSpeed * time().deltaTime, Vec3::Up()) * t.rotation());
}

void MedKit::OnTriggerEnter(Collider& other) {
    // Several limbs can enter in one step; the first one takes it.
    if (!available()) return;
    if (PlayerTrigger* pickUp = other.gameObject().GetComponentInParent<PlayerTrigger>())
        pickUp->OnTriggerEnter(*trigger());
}

void MedKit::Apply(const Vec3& point) {
    if (Collider* c = trigger()) c->SetEnabled(false);
    GameObject& go = gameObject();
    auto* tweens = world().services().TryResolve<TweenManager>();
    // Without a tween manager the kit jumps straight to the state the tweens would end in: at
    // `point`, with zero scale.
    if (!tweens) {
        go.transform().SetPosition(point);
        go.transform().localScale = Vec3::Zero();
        return;
    }
    tweens->Move(go, point, ApplySeconds);
    tweens->Scale(go, 0.0f, ApplySeconds);
}

}  // namespace zb
