#pragma once
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zb {

class RectTransform;
class Transform;
class UiFactory;

/// "DRAG TO MOVE" with a swinging finger, low on the HUD, until the player has dragged once: a
/// tap alone starts the level but teaches nothing about steering. Once a touch has moved
/// DragPixels from where it went down the hint goes for the rest of the run.
class MoveHint : public Component {
public:
    static constexpr float DragPixels = 40;
    static constexpr float FingerSwing = 120;  ///< canvas units either side of the centre

    Ref<RectTransform> finger;

    static MoveHint& Build(UiFactory& ui, Transform& parent);

    bool dragged() const { return _dragged; }
    void Update() override;

private:
    bool _dragged = false;
    Vec2 _downAt{};
    float _swing = 0;
};

}  // namespace zb
