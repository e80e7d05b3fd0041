/*
 * Starts a fresh tween sequence each time the badge is enabled and kills it on disable; without a
 * tween manager the badge simply appears at full size.
 */
#include "src/ui/praise/BadgePop.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"

namespace zb {

void BadgePop::OnEnable() {
    _animation.Kill(false);
    GameObject& badge = gameObject();
    auto* tweens = world().services().TryResolve<TweenManager>();
    if (!tweens) {
        badge.transform().localScale = Vec3::One();
        return;
    }
    badge.transform().localScale = Vec3::One() * startScale;
    TweenHandle pop =
        tweens->Sequence(&badge)
            .Append(tweens->Scale(badge, 1.0f, popSeconds).SetEase(Ease::OutBack))
            .Join(tweens->PunchRotation(badge, {0, 0, wobbleDegrees}, popSeconds * 1.6f, 6, 0.6f));
    // A hold of 1.4 with the default times starts the shrink at 0.35 + 1.4 = 1.75 s and switches
    // the badge off at 1.97 s.
    if (holdSeconds > 0) {
        Ref<GameObject> self = &badge;
        const float shrinkAt = popSeconds + holdSeconds;
        pop.Insert(shrinkAt, tweens->Scale(badge, 0.0f, shrinkSeconds).SetEase(Ease::InBack))
            .InsertCallback(shrinkAt + shrinkSeconds, [self] {
                if (self) self->SetActive(false);
            });
    }
    _animation = pop;
}

void BadgePop::OnDisable() {
    _animation.Kill(false);
}

}  // namespace zb
