#pragma once
#include <string>

#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "src/ui/IUIAnimator.h"

namespace zb {

class Transform;

/// Pops a widget in from scaleFrom to scaleTo, and shrinks it away to nothing.
class UIScale : public Component, public IUIAnimator {
public:
    Ref<GameObject> content;        ///< the widget whose scale is animated
    bool useThisTransform = false;  ///< true: content becomes this object at Awake
    Vec3 scaleFrom{0, 0, 0};
    Vec3 scaleTo{1, 1, 1};
    Ease ease = Ease::OutBack;
    float duration = 0.35f;               ///< scaled seconds
    std::string contentName = "Content";  ///< a label for the layout data only

    void Awake() override;
    /// Sets the scale to scaleFrom at once.
    virtual void ResetToDefault();
    /// Kills the running animation, snaps to scaleFrom and grows to scaleTo over duration.
    void Play() override;
    /// Kills the running animation and shrinks from the current scale to zero (not scaleFrom)
    /// over half the duration, with the tween service's default ease.
    virtual void Hide();

    bool animating() const { return _tween.IsActive(); }

private:
    TweenHandle _tween;
};

}  // namespace zb
