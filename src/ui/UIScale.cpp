/*
 * Animates the scale of one widget. Play and Hide share a single tween handle, so each stops what
 * the other started, and without a tween service both jump to their end scale.
 */
#include "src/ui/UIScale.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"

namespace zb {

void UIScale::Awake() {
    // This replaces a content set earlier, and must precede the reset so that the right object is
    // snapped.
    if (useThisTransform) content = &gameObject();
    ResetToDefault();
}

void UIScale::ResetToDefault() {
    if (content) content->transform().localScale = scaleFrom;
}

void UIScale::Play() {
    _tween.Kill(false);
    if (!content) return;
    content->transform().localScale = scaleFrom;
    if (auto* tweens = world().services().TryResolve<TweenManager>())
        _tween = tweens->Scale(*content, scaleTo, duration).SetEase(ease);
    else
        content->transform().localScale = scaleTo;
}

void UIScale::Hide() {
    _tween.Kill(false);
    if (!content) return;
    // Shrinks to nothing, not to scaleFrom, with the tween service's own ease.
    if (auto* tweens = world().services().TryResolve<TweenManager>())
        _tween = tweens->Scale(*content, Vec3{0, 0, 0}, duration * 0.5f);
    else
        content->transform().localScale = Vec3{0, 0, 0};
}

}  // namespace zb
