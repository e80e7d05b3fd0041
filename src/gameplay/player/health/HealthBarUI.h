#pragma once
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ICameraFollower.h"

namespace zb {

class Camera;

/// The hero's health bar: a dark back quad and a green fill quad floating above the hero's head.
/// It follows the hip (not parented to it, so the ragdoll's swings do not tilt it) and turns to
/// face the way the main camera looks every frame after the other updates. The fill runs from the
/// left edge and covers the share of the slider's value in its maximum.
class HealthBarUI : public Component, public ICameraFollower {
public:
    /// At or below this share of the maximum the fill turns red and pulses: the end is near.
    static constexpr float LowHealthShare = 0.3f;
    static constexpr float Width = 1.1f;            ///< m
    static constexpr float BarHeight = 0.14f;       ///< m
    static constexpr float Border = 0.025f;         ///< m of back quad around the fill
    static constexpr float HeightAboveHip = 1.25f;  ///< m, clear of the head

    /// The value the bar shows, in 0..maxValue (as a slider clamps it).
    struct BarSlider {
        float maxValue = 1.0f;
        float value = 1.0f;
        /// value / maxValue in 0..1 (0 with no positive maximum).
        float normalizedValue() const;
    };
    BarSlider slider;

    /// A hidden bar under `parent`, following `hip`.
    static HealthBarUI& Build(GameObject& parent, Transform& hip);

    /// Slider maximum and value = health.
    void SetMaxHealth(int health);
    /// Slider value = health (clamped to 0..maximum).
    void SetHealth(int health);

    void SetFollow(Transform& hip) { _follow = &hip.gameObject(); }
    void SetFill(GameObject& fill) { _fill = &fill; }

    /// True while the low-health warning shows.
    bool lowHealth() const { return _low; }

    void Awake() override;
    void OnEnable() override;
    /// Placed once the camera has moved (with a UiSystem bound), else late in the frame.
    void LateUpdate() override;
    void FollowCamera() override;

private:
    void Place();
    void UpdateFill();

    Ref<GameObject> _follow;
    Ref<GameObject> _fill;
    Ref<Camera> _mainCam;
    bool _low = false;
    bool _followsCamera = false;
};

}  // namespace zb
