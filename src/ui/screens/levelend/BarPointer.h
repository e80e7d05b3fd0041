#pragma once
#include <array>
#include <cstdint>
#include <utility>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenHandle.h"

namespace zb {

class LevelCompleteRewards;
class RectTransform;

/// The pointer sweeping over the multiplier bar. Its horizontal anchored position (0 at the
/// bar's left end) picks the zone, and so the multiplier the reward button offers.
class BarPointer : public Component {
public:
    /// Bar length in pointer units: the sweep runs from 0 to here and back.
    static constexpr float SweepEnd = 668;
    static constexpr float SweepSeconds = 1.1f;  ///< one way

    using Zones = std::array<std::pair<float, float>, 5>;
    /// The zones (start inclusive, end exclusive): ×2, ×3, ×5, ×3, ×2.
    static constexpr Zones DefaultZones{{{0, 115}, {115, 230}, {230, 437}, {437, 555}, {555, 668}}};

    Zones tuples = DefaultZones;
    Ref<RectTransform> _rectTransform;  ///< found on this object at Awake
    int32_t Multiplier = 2;
    Ref<zb::LevelCompleteRewards> LevelCompleteRewards;

    /// The multiplier of the zone holding `x` (×2 outside every zone).
    int32_t MultiplierAt(float x) const;

    void Awake() override;
    /// Starts the looping sweep.
    void Start() override;
    /// Follows the pointer's zone, telling the panel when it changes.
    void Update() override;

    /// Resumes the sweep.
    void StartAnim();
    /// Pauses the sweep where it is.
    void StopAnim();
    bool sweeping() const { return _sweepAnimation.IsPlaying(); }

private:
    TweenHandle _sweepAnimation;
    bool _paused = false;  // asked for before the sweep existed
};

}  // namespace zb
