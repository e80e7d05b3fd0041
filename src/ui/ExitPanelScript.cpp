/*
 * Asks the player to confirm quitting and holds the game paused meanwhile. Build makes the tree,
 * leaves it inactive and registers the root with OstrelManager; Awake finds the buttons by path
 * and wires them. Activation drives the rest: OnEnable shows the channel's slots and stops time,
 * and OnDisable undoes this, with _pausedGame and timescaleRecord carrying the state between the
 * two.
 */
#include "src/ui/ExitPanelScript.h"

#include <sstream>
#include <string>

#include "engine/inject/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/IconSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/channel/OstrelManager.h"
#include "src/save/GameSaveManager.h"
#include "src/ui/SettingsList.h"
#include "src/ui/UIFacade.h"
#include "src/ui/kit/UiFactory.h"

namespace zb {
namespace {

// Above the interface and the curtains, under the channel's own overlay (its interstitial
// shows over the panel).
constexpr int kSortOrder = 150;
const Color kDim{0.0f, 0.0f, 0.04f, 0.72f};

}  // namespace

ExitPanelScript& ExitPanelScript::Build(UiFactory& ui, GameObject& root) {
    const UiTheme& theme = ui.theme();
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().sortOrder = kSortOrder;
    root.AddComponent<CanvasScaler>();
    root.AddComponent<GraphicRaycaster>();
    Transform& r = root.transform();
    Image& dim = ui.Picture("Dim", r, UiFactory::kCentre, {}, {}, IconSprites::kWhite, kDim);
    dim.rectTransform().Stretch(-400);
    dim.raycastTarget = true;

    Image& bg = ui.Panel("bg", r, UiFactory::kCentre, {0, 60}, {860, 640}, theme.panel);
    Transform& b = bg.transform();
    ui.Term("Title", b, UiFactory::kTop, {0, -90}, {760, 110}, "EXIT", theme.titleSize, theme.title);
    ui.Term("Question", b, UiFactory::kCentre, {0, 40}, {760, 160}, "EXIT_QUESTION", theme.bodySize, theme.text);
    ui.TextButton("sure", b, UiFactory::kBottom, {-190, 120}, {330, 150}, theme.off, "EXIT_SURE", theme.headingSize);
    ui.TextButton("cancel", b, UiFactory::kBottom, {190, 120}, {330, 150}, theme.button, "EXIT_CANCEL",
                  theme.headingSize);
    ui.IconButton("close", b, UiFactory::kTopRight, {-20, -20}, 110, theme.off,
                  IconSprites::kCross);

    // Added after the buttons, because Awake looks them up by path among the children.
    auto& panel = root.AddComponent<ExitPanelScript>();
    root.SetActive(false);
    if (OstrelManager* channel = OstrelManager::instance.get()) channel->m_exitPanel = &root;
    return panel;
}

void ExitPanelScript::Construct(GameSaveManager* gameSaveManager) { _gameSaveManager = gameSaveManager; }

void ExitPanelScript::Inject(const Container& container) { Construct(container.TryResolve<GameSaveManager>()); }

// Walks down one level per path part: "bg/close" finds the child "bg", then its child "close". A
// part with no match ends the walk and gives null, as does an object without a Button. Among
// siblings of the same name the last one is taken.
Button* ExitPanelScript::FindButton(const char* path) const {
    // "bg/close": each step a child of the one before.
    const Transform* at = &transform();
    std::istringstream parts(path);
    for (std::string name; at && std::getline(parts, name, '/');) {
        const Transform* next = nullptr;
        for (Transform* child : at->children())
            if (child->gameObject().name == name) next = child;
        at = next;
    }
    return at ? at->gameObject().GetComponent<Button>() : nullptr;
}

void ExitPanelScript::Awake() {
    m_closeBtn = FindButton("bg/close");
    m_sureBtn = FindButton("bg/sure");
    m_cancelBtn = FindButton("bg/cancel");
    Ref<ExitPanelScript> self = this;
    // Skips a button that was not found. Clearing the listeners first keeps one action per button,
    // so a repeated wiring cannot run it twice.
    auto wire = [self](const Ref<Button>& button, void (ExitPanelScript::*action)()) {
        if (!button) return;
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([self, action] {
            if (self) (self.get()->*action)();
        });
    };
    wire(m_closeBtn, &ExitPanelScript::Hide);
    wire(m_sureBtn, &ExitPanelScript::Quit);
    wire(m_cancelBtn, &ExitPanelScript::Hide);
}

// Deactivating is enough: OnDisable gives back the time scale and the slots.
void ExitPanelScript::Hide() { gameObject().SetActive(false); }

// Leaves quitting to the channel manager and does not hide the panel itself, so time stays
// stopped.
void ExitPanelScript::Quit() {
    if (OstrelManager* channel = OstrelManager::instance.get()) channel->QuitGame();
}

void ExitPanelScript::OnEnable() {
    if (!uIFacade) uIFacade = world().FindObjectOfType<UIFacade>(true);
    if (!_settings) _settings = world().FindObjectOfType<SettingsList>(true);
    if (OstrelManager* channel = OstrelManager::instance.get()) {
        // The channel gets a level counted from 1: an OverallLevel of 4 is sent as 5, and 1 is
        // sent when there is no save manager.
        const int level = _gameSaveManager ? _gameSaveManager->GameSaveData.OverallLevel + 1 : 1;
        channel->OnShowAdPlaque(ExitInterstitial, level);
        channel->OnHideVesk();
        channel->OnShowMSG(MsgSlot);
    }
    Time& t = world().time();
    // Recorded before the scale is set to 0. If the game was already paused, 0 is recorded and
    // hiding the panel keeps that pause.
    timescaleRecord = t.timeScale;
    t.timeScale = 0;
    _pausedGame = true;
}

void ExitPanelScript::OnDisable() {
    // Undoes just a pause made by OnEnable; otherwise a stale timescaleRecord could overwrite the
    // current scale.
    if (!_pausedGame) return;
    _pausedGame = false;
    // The try-skin offer keeps its own pause.
    if (!(uIFacade && uIFacade->CheckIsShowTry())) world().time().timeScale = timescaleRecord;
    OstrelManager* channel = OstrelManager::instance.get();
    if (!channel) return;
    channel->OnHideMSG(MsgSlot);
    // The main menu's ad slots come back if the menu is what the player returns to; with the
    // settings panel open over it they stay hidden.
    const bool settingsOpen = _settings && _settings->settingPanel && _settings->settingPanel->activeInHierarchy();
    if (uIFacade && uIFacade->CheckIsOnMain() && !settingsOpen) {
        channel->OnShowVesk();
        channel->ShowAdBanner();
    }
}

}  // namespace zb
