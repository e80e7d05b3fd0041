/*
 * Builds a hidden panel of developer buttons and carries out their actions. Build makes the tree
 * and binds each button to a member function through a Ref to the screen; Inject later supplies
 * the save and loading services, which the actions test before use. The level actions change the
 * saved counter first and then all end in LoadLevel.
 */
#include "src/ui/DebugScreen.h"

#include "engine/inject/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/IconSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/core/loading/ContentLoader.h"
#include "src/save/CurrencyType.h"
#include "src/save/GameSaveManager.h"
#include "src/ui/kit/UiFactory.h"

namespace zb {

DebugScreen& DebugScreen::Build(UiFactory& ui, Transform& parent) {
    const UiTheme& theme = ui.theme();
    RectTransform& root = ui.Fill("DebugScreen", parent);
    GameObject& go = root.gameObject();
    // Both start disabled, which is the hidden state of a BaseMenuScreen. They are added before
    // the screen because the base Awake looks for them on this object.
    go.AddComponent<Canvas>().SetEnabled(false);
    go.AddComponent<GraphicRaycaster>().SetEnabled(false);
    auto& screen = go.AddComponent<DebugScreen>();
    Ref<DebugScreen> self = &screen;
    Image& panel = ui.Panel("Panel", root.transform(), UiFactory::kCentre, {}, {760, 1000}, theme.panel);
    ui.Label("Title", panel.transform(), UiFactory::kTop, {0, -80}, {600, 100}, "DEBUG", theme.headingSize,
             theme.title);
    // Pairs a caption with the method it runs, so a new button needs just one more row in the
    // table.
    struct Entry {
        const char* caption;
        void (DebugScreen::*op)();
    };
    const Entry entries[] = {{"+10000 COINS", &DebugScreen::AddCoins},
                             {"+500 GEMS", &DebugScreen::AddGems},
                             {"SKIP LEVEL", &DebugScreen::SkipLevel},
                             {"PREVIOUS LEVEL", &DebugScreen::ReturnLevel},
                             {"RESTART", &DebugScreen::RestartButton}};
    // Buttons are 110 high and 140 apart, which leaves gaps of 30: the five rows sit at -220,
    // -360, -500, -640 and -780 in a panel 1000 high.
    float y = -220;
    for (const Entry& e : entries) {
        // The listener copies the method pointer out of the entry, since the table is local and
        // gone once Build returns.
        ui.TextButton(e.caption, panel.transform(), UiFactory::kTop, {0, y}, {560, 110}, theme.button,
                      e.caption, theme.smallSize, true)
            .onClick.AddListener([self, op = e.op] {
                if (self) (self.get()->*op)();
            });
        y -= 140;
    }
    ui.IconButton("Close", panel.transform(), UiFactory::kTopRight, {-70, -70}, 100, theme.off,
                  IconSprites::kCross)
        .onClick.AddListener([self] {
            // The fast close hides the panel at once instead of waiting for the close list.
            if (self) self->Close(true);
        });
    return screen;
}

void DebugScreen::Construct(GameSaveManager* gameSaveManager, ContentLoader* contentLoader) {
    _gameSaveManager = gameSaveManager;
    _contentLoader = contentLoader;
}

void DebugScreen::Inject(const Container& container) {
    Construct(container.TryResolve<GameSaveManager>(), container.TryResolve<ContentLoader>());
}

void DebugScreen::AddCoins() {
    if (_gameSaveManager) _gameSaveManager->AddCurrency(CurrencyType::Soft, amountOfAddedGold);
}

void DebugScreen::AddGems() {
    if (_gameSaveManager) _gameSaveManager->AddCurrency(CurrencyType::Hard, amountOfAddedGem);
}

// The counter moves before the load is started. Without a save manager the load is still
// requested, with no step made.
void DebugScreen::SkipLevel() {
    if (_gameSaveManager) _gameSaveManager->IncreaseLevel();
    LoadLevel();
}

void DebugScreen::ReturnLevel() {
    if (_gameSaveManager) _gameSaveManager->DecreaseLevel();
    LoadLevel();
}

void DebugScreen::RestartButton() {
    LoadLevel();
}

void DebugScreen::LoadLevel() {
    if (_contentLoader) _contentLoader->StartLoadLevel(false);
}

}  // namespace zb
