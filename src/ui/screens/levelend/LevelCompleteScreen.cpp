/*
 * Builds and runs the screen shown after a won level. Build assembles the backdrop, the header and
 * two steps, skin progress and rewards, and Awake links the skin step back to the screen so it can
 * reach the reward panel. Each Open stops the previous run, resets everything and starts
 * OpenSequence, which plays the fade and the header and then hands control to one of the steps.
 * The save manager supplies the level number in the header, which is rewritten on opening and on a
 * language change.
 */
#include "src/ui/screens/levelend/LevelCompleteScreen.h"

#include "src/ui/kit/LevelTitle.h"

#include <string>
#include <vector>

#include "engine/assets/AssetLoader.h"
#include "engine/inject/Container.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/text/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/channel/OstrelManager.h"
#include "src/save/GameSaveManager.h"
#include "src/ui/ScreenShell.h"
#include "src/ui/UIAnimationSequence.h"
#include "src/ui/UIFade.h"
#include "src/ui/UIScale.h"
#include "src/ui/kit/UiFactory.h"
#include "src/ui/screens/levelend/LevelCompleteRewards.h"
#include "src/ui/screens/levelend/LevelEndWidgets.h"
#include "src/ui/screens/levelend/SkinProgressSequence.h"
#include "src/ui/screens/levelend/SkinProgression.h"

namespace zb {
namespace {

// Light enough that the dancing hero stays in view behind the panels.
const Color kDim{0.02f, 0.02f, 0.08f, 0.5f};

// Problems in the data file are logged one by one and whatever sequence Load returned is still
// used. Without an asset loader the result is an empty sequence, so the screen can still be built.
SkinProgressSequence LoadSequence(World& world) {
    auto* assets = world.services().TryResolve<AssetLoader>();
    if (!assets) {
        Log::Warning("LevelCompleteScreen: no game data folder; no reward skins are offered");
        return {};
    }
    std::vector<std::string> errors;
    SkinProgressSequence sequence =
        SkinProgressSequence::Load(assets->dataDir() / SkinProgressSequence::kFile, errors);
    for (const std::string& e : errors) Log::Error(e);
    return sequence;
}

}  // namespace

LevelCompleteScreen& LevelCompleteScreen::Build(UiFactory& ui, Transform& parent) {
    const UiTheme& theme = ui.theme();
    ScreenShell shell = ScreenShell::Build(ui, parent, "LevelCompleteScreen");
    GameObject& go = shell.object;
    // One empty close entry: the drawing stays on while the fade-out runs.
    shell.sequence.closeSequence = {{{}, 0.0f}};
    auto& screen = go.AddComponent<LevelCompleteScreen>();
    RectTransform& content = shell.content;
    UIFade& fade = shell.fade;
    screen._uiFade = &fade;
    Transform& c = content.transform();
    // Created before the header and the two steps, so it lies behind them.
    LevelEndWidgets::Backdrop(ui, c, kDim);

    UIScale& header = LevelEndWidgets::PopIn(ui, "Header", c, {0, 620}, {820, 300}, {0.4f, 0.4f, 1});
    screen._headerUIScale = &header;
    screen._header = &LevelEndWidgets::Ribbon(ui, "Ribbon", header.transform(), {0, 40}, theme.accent, 104);
    ui.Term("Subtitle", header.transform(), UiFactory::kCentre, {0, -100}, {820, 80}, "LEVEL COMPLETE",
            theme.headingSize, theme.title)
        .wrap = false;

    screen._skinProgressController = &SkinProgression::Build(ui, c, LoadSequence(ui.scene().world()));
    screen._levelCompleteRewards = &LevelCompleteRewards::Build(ui, c);
    return screen;
}

void LevelCompleteScreen::Construct(zb::GameSaveManager* gameSaveManager) {
    _gameSaveManager = gameSaveManager;
}

// TryResolve may find no save manager; the pointer is then null and Level falls back to 1.
void LevelCompleteScreen::Inject(const Container& container) {
    Construct(container.TryResolve<zb::GameSaveManager>());
}

void LevelCompleteScreen::Awake() {
    BaseMenuScreen::Awake();
    if (_skinProgressController) _skinProgressController->LevelCompleteScreen = this;
    _localization = world().services().TryResolve<Localization>();
    // The callback captures this, so the listener id is kept and OnDestroy must remove it before
    // the screen goes away.
    if (_localization)
        _languageListener = _localization->AddLanguageChangedListener([this] { OnLanguageChanged(); });
}

void LevelCompleteScreen::OnDestroy() {
    if (_localization && _languageListener) _localization->RemoveLanguageChangedListener(_languageListener);
    _languageListener = 0;
}

// OverallLevel counts from 0: a stored 11 is shown as level 12.
int LevelCompleteScreen::Level() const {
    return _gameSaveManager ? _gameSaveManager->GameSaveData.OverallLevel + 1 : 1;
}

void LevelCompleteScreen::UpdateHeader() {
    if (_header) _header->text = LevelTitle(_localization, Level());
}

void LevelCompleteScreen::OnLanguageChanged() {
    UpdateHeader();
}

// The order matters. Stopping routines first keeps an unfinished OpenSequence from showing a step
// later, and Reset runs before the base Open so the old end state is not visible. Reset must leave
// IsBonusLevelContinue alone, because OpenSequence reads it afterwards.
void LevelCompleteScreen::Open() {
    if (OstrelManager* channel = OstrelManager::instance.get()) channel->OnTjStartWin(Level());
    StopAllRoutines();
    Reset();
    BaseMenuScreen::Open();
    UpdateHeader();
    StartRoutine(OpenSequence());
}

// The fade starts at once, the header after 0.15 scaled seconds and the step after 0.30. Parts
// that are absent are skipped, but the waits remain.
Routine LevelCompleteScreen::OpenSequence() {
    if (_uiFade) _uiFade->Play();
    co_await Wait(StepDelay);
    if (_headerUIScale) _headerUIScale->Play();
    co_await Wait(StepDelay);
    // The zb:: is needed because inside this class the plain name means the accessor, not the
    // type.
    zb::LevelCompleteRewards* rewards = LevelCompleteRewards();
    if (rewards && rewards->IsBonusLevelContinue) {
        rewards->ShowUI();
        // Cleared only after ShowUI, so the panel still sees the flag while it opens; the next win
        // then goes through the skin step again.
        rewards->IsBonusLevelContinue = false;
    } else if (_skinProgressController) {
        _skinProgressController->CheckStateAndShowUI();
    } else if (rewards) {
        rewards->ShowUI();
    }
}

// Only the fade and the header animate out. The two steps keep their state until the next Open
// resets them.
void LevelCompleteScreen::Close() {
    BaseMenuScreen::Close();
    if (_uiFade) _uiFade->Hide();
    if (_headerUIScale) _headerUIScale->Hide();
}

void LevelCompleteScreen::Reset() {
    if (_uiFade) _uiFade->ResetToDefault();
    if (_headerUIScale) _headerUIScale->ResetToDefault();
    if (_skinProgressController) _skinProgressController->Reset();
    if (_levelCompleteRewards) _levelCompleteRewards->Reset();
}

}  // namespace zb
