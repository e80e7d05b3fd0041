/*
 * Shows the stages of the current level as a row of stars. Build prepares one hidden layout for
 * each stage count from 1 to MaxStages, so starting a level only means switching one on with
 * SetActiveStageUI. UnlockNextStage then reports finished stages to that layout one by one, using
 * a running stage index. LevelLoaded triggers ResetID.
 */
#include "src/ui/hud/LevelProgressUI.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/IconSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/core/EventManager.h"
#include "src/ui/hud/LevelStageUI.h"
#include "src/ui/kit/UiFactory.h"

namespace zb {
namespace {

constexpr float kSpacing = 150;
constexpr float kIcon = 96;
constexpr Color kToClear = Color::White();
constexpr Color kCleared{0.52f, 0.55f, 0.64f, 1};
constexpr Color kCross{0.95f, 0.22f, 0.22f, 1};
constexpr Color kConnector{1, 1, 1, 0.35f};

// A row of `stages` stars on a rounded backing, joined by thin lines.
LevelStageUI& BuildLayout(UiFactory& ui, Transform& parent, int stages) {
    const UiTheme& theme = ui.theme();
    // Three stages give 150 * 2 + 96 + 56 = 452, which leaves 28 beside the outer stars.
    const float width = kSpacing * static_cast<float>(stages - 1) + kIcon + 56;
    Image& back = ui.Panel("Stages_" + std::to_string(stages), parent, UiFactory::kCentre, {},
                           {width, kIcon + 36}, {theme.panel.r, theme.panel.g, theme.panel.b, 0.72f});
    back.raycastTarget = false;
    auto& layout = back.gameObject().AddComponent<LevelStageUI>();
    // Centres the row: two stars sit at -75 and 75, three at -150, 0 and 150.
    const float first = -kSpacing * static_cast<float>(stages - 1) * 0.5f;
    // Each line fills the gap of 150 - 96 = 54 between two neighbouring stars. A single stage gets
    // no line.
    for (int i = 0; i + 1 < stages; ++i)
        ui.Picture("Line_" + std::to_string(i), back.transform(), UiFactory::kCentre,
                   {first + kSpacing * (static_cast<float>(i) + 0.5f), 0}, {kSpacing - kIcon, 8},
                   IconSprites::kWhite, kConnector);
    for (int i = 0; i < stages; ++i) {
        const std::string n = std::to_string(i);
        const Vec2 at{first + kSpacing * static_cast<float>(i), 0};
        // Three pictures share each spot: the bright star, the grey one and the cross on top. They
        // go into the three lists in the same pass, so index i means the same stage in all of
        // them.
        Image& toClear = ui.Picture("Stage_" + n, back.transform(), UiFactory::kCentre, at, {kIcon, kIcon},
                                    IconSprites::kStar, kToClear);
        Image& cleared = ui.Picture("StageCleared_" + n, back.transform(), UiFactory::kCentre, at,
                                    {kIcon, kIcon}, IconSprites::kStar, kCleared);
        Image& cross = ui.Picture("StageCross_" + n, back.transform(), UiFactory::kCentre, at,
                                  {kIcon * 0.8f, kIcon * 0.8f}, IconSprites::kCross, kCross);
        cleared.gameObject().SetActive(false);
        cross.gameObject().SetActive(false);
        layout._stageIconsEnable.push_back(&toClear);
        layout._stageIconsDisable.push_back(&cleared);
        layout._crossIcons.push_back(&cross);
    }
    return layout;
}

}  // namespace

LevelProgressUI& LevelProgressUI::Build(UiFactory& ui, Transform& parent, Vec2 anchor, Vec2 pos) {
    // Wide enough for the longest row: its backing is 150 * MaxStages + 2, just under this width.
    RectTransform& root =
        ui.Node("LevelProgressUI", parent, anchor, pos, {kSpacing * MaxStages + 60, kIcon + 36});
    auto& progress = root.gameObject().AddComponent<LevelProgressUI>();
    // The layout for n stages ends up at index n - 1, which SetActiveStageUI relies on.
    for (int stages = 1; stages <= MaxStages; ++stages) {
        LevelStageUI& layout = BuildLayout(ui, root.transform(), stages);
        progress._levelStagesUI.push_back(&layout);
        layout.gameObject().SetActive(false);
    }
    return progress;
}

void LevelProgressUI::Awake() {
    EventManager::Subscribe(EventName::LevelLoaded, this, &LevelProgressUI::ResetID);
}

void LevelProgressUI::SetActiveStageUI(int count) {
    // A count outside 1 to MaxStages is logged and the bad index is kept. No layout matches it
    // below, so all are switched off, and CurrentLayout returns null until a valid count is set.
    _levelStagesUiID = count - 1;
    if (_levelStagesUiID < 0 || _levelStagesUiID >= static_cast<int>(_levelStagesUI.size()))
        Log::Error("LevelProgressUI: no stage layout for " + std::to_string(count) + " stages");
    for (size_t i = 0; i < _levelStagesUI.size(); ++i)
        if (LevelStageUI* layout = _levelStagesUI[i].get())
            layout->gameObject().SetActive(static_cast<int>(i) == _levelStagesUiID);
}

LevelStageUI* LevelProgressUI::CurrentLayout() const {
    if (_levelStagesUiID < 0 || _levelStagesUiID >= static_cast<int>(_levelStagesUI.size())) return nullptr;
    return _levelStagesUI[static_cast<size_t>(_levelStagesUiID)].get();
}

void LevelProgressUI::UnlockNextStage() {
    // The layout gets the index before it moves on. The index advances even when there is no
    // layout to tell.
    if (LevelStageUI* layout = CurrentLayout()) layout->StageComplete(_currentStageID);
    ++_currentStageID;
}

// Leaves the chosen index alone, so UnlockNextStage still reaches the hidden layout. The next
// SetActiveStageUI with a valid count shows a row again.
void LevelProgressUI::HideLevelProgressUI() {
    for (const Ref<LevelStageUI>& layout : _levelStagesUI)
        if (layout) layout->gameObject().SetActive(false);
}

}  // namespace zb
