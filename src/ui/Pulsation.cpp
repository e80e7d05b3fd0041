/*
 * Swings an object's scale between its size at Awake and a larger one with an endless yoyo tween,
 * and puts it back to that size whenever it stops.
 */
#include "src/ui/Pulsation.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"

namespace zb {

void Pulsation::Awake() {
    _rest = transform().localScale;
}

void Pulsation::Restart() {
    Rewind();
    if (auto* tweens = world().services().TryResolve<TweenManager>())
        _tween = tweens->Scale(gameObject(), _rest * amplitude, period)
                     .SetEase(Ease::InOutSine)
                     .SetLoops(-1, LoopType::Yoyo);
}

void Pulsation::Rewind() {
    // The tween goes first, so that it cannot write over the restored scale.
    _tween.Kill(false);
    transform().localScale = _rest;
}

}  // namespace zb
