#pragma once
#include <cstdint>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "src/save/SkinData.h"

namespace zb {

class GameObject;
class Image;
class SkinProgression;

/// One reward skin of the progress sequence: its picture, filled from the bottom as the stored
/// progress grows by one step per completed level.
class SkinProgressItem : public Component {
public:
    static constexpr float FullTolerance = 1;  ///< within this of 100 the bar counts as full

    Ref<zb::SkinProgression> SkinProgression;  ///< set by the progression when it wakes
    Ref<Image> _fill;
    zb::SkinData _skinData;
    /// The picture that bounces when the bar is full.
    Ref<GameObject> _picture;
    float _fillingDuration = 0.4f;  ///< scaled seconds
    int32_t _fillingStep = 20;      ///< percent per level

    const zb::SkinData& SkinData() const { return _skinData; }
    static bool IsFull(float percent);

    /// The first time it becomes active: shows the stored progress.
    void OnEnable() override;
    /// Starts the fill: one step toward 100 (never past it), saved at every whole percent, then
    /// hands back to the progression. A bar already full is offered at once.
    void Fill();
    /// Sets the stored progress to 0 and shows it.
    void Reset();
    /// Shows `percent` as the fill and the "{0}%" text.
    void ShowProgress(float percent);

private:
    Routine FillRoutine();
    void PlayCompleteAnimation();

    TweenHandle _completeAnimation;
    bool _shownOnce = false;
};

}  // namespace zb
