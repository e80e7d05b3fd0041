/*
 * Moves a CanvasGroup's opacity through the tween service. Play and Hide both go through FadeTo
 * and differ in target, time and whether the handle is kept.
 */
#include "src/ui/UIFade.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"

namespace zb {

void UIFade::Awake() {
    canvasGroup = gameObject().GetComponent<CanvasGroup>();
    ResetToDefault();
}

void UIFade::ResetToDefault() {
    if (canvasGroup) canvasGroup->alpha = fadeFrom;
}

void UIFade::Play() {
    _tween.Kill(true);
    _tween = FadeTo(fadeTo, duration);
}

void UIFade::Hide() {
    _tween.Kill(true);
    FadeTo(fadeFrom, duration * 0.5f);
}

TweenHandle UIFade::FadeTo(float to, float seconds) {
    auto* tweens = world().services().TryResolve<TweenManager>();
    if (!tweens || !canvasGroup) {
        // No tween service (a bare test world): land on the end value at once.
        if (canvasGroup) canvasGroup->alpha = to;
        return {};
    }
    // The callbacks capture their own reference instead of this component, so a fade that outlasts
    // the group reads 0 and writes nothing.
    Ref<CanvasGroup> group = canvasGroup;
    return tweens
        ->Fade(
            canvasGroup.get(), [group] { return group ? group->alpha : 0.0f; },
            [group](float a) {
                if (group) group->alpha = a;
            },
            to, seconds)
        .SetEase(ease);
}

}  // namespace zb
