#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/gameplay/enemies/TrackedSeam.h"
#include "src/gameplay/world/ZiplineRiderSeam.h"

namespace zb {

class OffScreenIndicator;
class PoleEnd;
class PoleStart;
class StagesController;

/// The rope between two stages with its start pole (walk into it to ride) and end pole (reaching
/// it ends the ride and wakes the next stage). Hidden until the stage before it is cleared; the
/// rope then grows out from the start anchor to the end anchor.
class Zipline : public Component {
public:
    static constexpr float RopeGrowSeconds = 3.0f;

    Ref<zb::StagesController> _stagesController;
    TrackedSeam<ZiplineRiderSeam> _playerController;
    Ref<OffScreenIndicator> _poleStartTarget;
    Ref<PoleStart> _poleStart;
    Ref<PoleEnd> _poleEnd;
    Ref<GameObject> _rope;
    Ref<GameObject> _ropeStartPoint;
    Ref<GameObject> _ropeEndPoint;
    Ref<GameObject> _endSlidingPoint;

    /// Fetches the start pole's indicator, the level's stage sequencer and the hero.
    void Awake() override;
    /// Indicator off, start pole hidden with its collider off, rope hidden.
    void Start() override;

    void ActivateForSliding();
    /// The zipline being boarded: indicator off, start pole collider off.
    void DisableZipline();
    void StartSliding();
    void EndSliding();

private:
    void SetStartPoleCollider(bool enabled);
};

}  // namespace zb
