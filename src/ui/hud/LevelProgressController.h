#pragma once
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Sprite.h"
#include "src/core/level/LevelType.h"

namespace zb {

class GameSaveManager;
class LevelProgressUnit;
class Localization;
class Text;
class Transform;
class UiFactory;

/// The level-progress strip: the level number and one unit per level of the current group,
/// marking each level's kind (normal, boss of an enemy colour, bonus with coins or gems) and the
/// levels of the group already done.
class LevelProgressController : public Component {
public:
    /// Units in the strip built by Create; divides 12, so no group straddles the table's offsets.
    static constexpr int GroupSize = 6;
    /// Levels from 60 on repeat the table's entries from this one, in cycles of 36 levels.
    static constexpr int RepeatFrom = 24;

    GameSaveManager* _gameSaveManager = nullptr;
    Ref<Text> _levelNumber;
    // Unit state pictures and kind icons.
    Sprite _levelNotPassed, _currentLevel, _dangerousLevel, _bonusLevelWithCoins, _bonusLevelWithGems,
        _levelCompleted;
    Sprite _pinkEnemy, _greenEnemy, _purpleEnemy;
    /// The row of units; its length is the group size.
    std::vector<Ref<LevelProgressUnit>> _levelProgressUnits;
    /// The kind of each level; reads past the end continue the cycle that starts at RepeatFrom.
    std::vector<zb::LevelType> _levelTypes = DefaultLevelTypes();

    /// 60 levels in groups of six: two normal levels, a bonus (coins and gems in turn), two
    /// normal levels and a boss (pink, green and purple in turn).
    static std::vector<zb::LevelType> DefaultLevelTypes();

    /// Builds the strip (label above a row of GroupSize units on a rounded backing) centred on
    /// `pos` from `anchor` of `parent`. Call it while building a screen (inside an
    /// instantiation), so the strip is injected before it wakes.
    static LevelProgressController& Build(UiFactory& ui, Transform& parent, Vec2 anchor, Vec2 pos);

    void Construct(GameSaveManager& gameSaveManager);
    void Inject(const Container& container) override;
    /// Shows the current group's kinds, subscribes UpdateLevelProgressUI to LevelLoaded and
    /// writes the label again on every language change.
    void Awake() override;
    void OnDestroy() override;

    /// Every unit of the current level's group shows its level's kind.
    void LevelSequenceCompleted();
    /// The label, the group's kinds when the strip shows another group (the first level of a
    /// group, or a step back), then the done and current marks.
    void UpdateLevelProgressUI();
    /// Units before the current level done (green line), the current one marked.
    void LevelUnitCompleted();

    zb::LevelType LevelTypeAt(int index) const;

private:
    int OverallLevel() const;
    void WriteLevelLabel();

    int _shownGroup = -1;
    Localization* _localization = nullptr;
    int _languageListener = 0;
};

}  // namespace zb
