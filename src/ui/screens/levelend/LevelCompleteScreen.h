#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "src/ui/BaseMenuScreen.h"

namespace zb {

class GameSaveManager;
class LevelCompleteRewards;
class Localization;
class SkinProgression;
class Text;
class Transform;
class UIFade;
class UIScale;
class UiFactory;

/// The screen after a won level: it fades in, pops its header and hands over to the skin-progress
/// step, which opens the reward panel when it is done. After a bonus level the player paid to play
/// on, the reward panel opens at once.
class LevelCompleteScreen : public BaseMenuScreen {
public:
    static constexpr float StepDelay = 0.15f;  ///< scaled seconds between the opening steps

    zb::GameSaveManager* _gameSaveManager = nullptr;
    Ref<UIFade> _uiFade;
    Ref<UIScale> _headerUIScale;
    Ref<SkinProgression> _skinProgressController;
    Ref<zb::LevelCompleteRewards> _levelCompleteRewards;
    Ref<Text> _header;

    zb::GameSaveManager* GameSaveManager() const { return _gameSaveManager; }
    zb::LevelCompleteRewards* LevelCompleteRewards() const { return _levelCompleteRewards.get(); }

    /// Builds the screen (hidden) under `parent`, the switchboard's object, with the reward skins
    /// of data/ui/skinprogress.json. Call it while the interface is instantiated, so the screen is
    /// injected before it wakes.
    static LevelCompleteScreen& Build(UiFactory& ui, Transform& parent);

    void Construct(zb::GameSaveManager* gameSaveManager);
    void Inject(const Container& container) override;
    /// The base wake-up; links the skin-progress step and follows language changes.
    void Awake() override;
    void OnDestroy() override;

    /// Statistics, a fresh start for both steps, then the opening sequence.
    void Open() override;
    using BaseMenuScreen::Close;
    void Close() override;
    /// Both steps and the animators back at their start.
    void Reset() override;
    /// The level's name in the current language ("LEVEL 12", "关卡12").
    void UpdateHeader();
    /// The level number the player sees (OverallLevel + 1).
    int Level() const;

private:
    Routine OpenSequence();
    void OnLanguageChanged();

    Localization* _localization = nullptr;
    int _languageListener = 0;
};

}  // namespace zb
