#pragma once
#include <string>

#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenHandle.h"

namespace zb {

class Button;

/// Press feedback: the content shrinks while the finger is on the button and springs back when
/// it leaves or lifts. Does nothing while the button is not interactable.
class ButtonAnimationController : public Component {
public:
    Ref<zb::Button> button;   ///< empty: the Button on this object, taken at Awake
    Ref<GameObject> content;  ///< empty: this object
    float animationDuration = 0.15f;
    Vec3 pressedScale{0.9f, 0.9f, 0.9f};
    Vec3 normalScale{1, 1, 1};
    std::string contentName = "Content";  ///< a label for the layout data only

    bool pressed() const { return _pressed; }

    /// Hooks the button's pointer events.
    void Awake() override;

    void OnPointerDown();
    void OnPointerUp();
    void OnPointerEnter();
    void OnPointerExit();

private:
    bool Interactable() const;
    void AnimateTo(const Vec3& scale);

    bool _pressed = false;
    TweenHandle pressedAnimation;
};

}  // namespace zb
