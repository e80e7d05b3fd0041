#pragma once
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zb {

class LevelStageUI;
class Transform;
class UiFactory;

/// The stage progress of the running level: one layout per possible number of stages, of which
/// the stage sequencer shows the one for its level and crosses out stages as they are cleared.
class LevelProgressUI : public Component {
public:
    /// A level has at most this many stages.
    static constexpr int MaxStages = 4;

    /// Entry k is the layout for k + 1 stages.
    std::vector<Ref<LevelStageUI>> _levelStagesUI;
    int _levelStagesUiID = 0;  ///< the layout in use
    int _currentStageID = 0;   ///< the next stage icon to cross out

    /// Builds the layouts for 1 to MaxStages stages centred on `pos` from `anchor` of `parent`,
    /// all hidden, with this component on their parent object.
    static LevelProgressUI& Build(UiFactory& ui, Transform& parent, Vec2 anchor, Vec2 pos);

    /// Subscribes ResetID to LevelLoaded.
    void Awake() override;
    void ResetID() { _currentStageID = 0; }
    /// Shows only the layout for `count` stages. A count with no layout shows none (and logs).
    void SetActiveStageUI(int count);
    /// Crosses out the next stage of the layout in use.
    void UnlockNextStage();
    void HideLevelProgressUI();

private:
    LevelStageUI* CurrentLayout() const;
};

}  // namespace zb
