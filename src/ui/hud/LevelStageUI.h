#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zb {

class Image;

/// One layout of the stage progress: a row of stage icons, each replaced by its cleared icon and
/// crossed out once that stage is cleared.
class LevelStageUI : public Component {
public:
    /// One entry per stage: the stage to clear, the cleared stage, the cross over it.
    std::vector<Ref<Image>> _stageIconsEnable, _stageIconsDisable, _crossIcons;

    /// Subscribes ResetIcons to LevelLoaded.
    void Awake() override;
    /// Every stage to clear again.
    void ResetIcons();
    /// Stage `i` cleared; an index past the layout changes nothing.
    void StageComplete(int i);
    int stageCount() const { return static_cast<int>(_stageIconsEnable.size()); }
};

}  // namespace zb
