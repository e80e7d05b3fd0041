#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "src/ui/IUIAnimator.h"

namespace zb {

class CanvasGroup;

/// Fades the group opacity of its object between a hidden and a shown value.
class UIFade : public Component, public IUIAnimator {
public:
    float fadeFrom = 0;  ///< hidden opacity
    float fadeTo = 1;    ///< shown opacity
    Ease ease = Ease::OutBack;
    float duration = 0.35f;        ///< scaled seconds
    Ref<CanvasGroup> canvasGroup;  ///< on this object, found at Awake

    /// Finds the group and snaps it to fadeFrom.
    void Awake() override;
    /// Sets the opacity to fadeFrom at once.
    void ResetToDefault();
    /// Completes the previous fade, then fades to fadeTo over duration.
    void Play() override;
    /// Completes the previous fade, then fades to fadeFrom over half the duration. This fade is
    /// not kept, so a later Play() or Hide() runs alongside it.
    void Hide();

    /// A Play() fade is still running.
    bool animating() const { return _tween.IsActive(); }

private:
    TweenHandle FadeTo(float to, float seconds);
    TweenHandle _tween;
};

}  // namespace zb
