/*
 * Builds the coin shop in code and runs its opening, closing and way back to the menu. Build lays
 * a lower panel inside a screen shell and puts one ShopController on it. The tabs, slots and page
 * dots are handed to that controller, while the screen keeps Refs to the buttons it may need
 * later. Clicks on tabs and arrows go to the controller, and clicks on a slot go to that slot's
 * ShopItem. Open refreshes the page through the controller, and Close puts the hero and camera
 * back.
 */
#include "src/meta/shops/ShopSkinScreen.h"

#include <array>

#include "engine/inject/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/IconSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/meta/shops/CurrentPageIndicators.h"
#include "src/meta/shops/ShopController.h"
#include "src/meta/shops/ShopItem.h"
#include "src/meta/shops/ShopReward.h"
#include "src/meta/shops/ShopWidgets.h"
#include "src/meta/shops/TabButton.h"
#include "src/ui/CameraModeSeam.h"
#include "src/ui/ScreenShell.h"
#include "src/ui/UIFacade.h"
#include "src/ui/kit/UiFactory.h"

namespace zb {
namespace {

// This array and the next are read with one index, so entry i of both must describe the same tab:
// index 2 pairs Hat with SHOP_HATS. Their order is also the tabs' order from left to right.
constexpr std::array<SkinType, kSkinTypeCount> kTabTypes = {SkinType::Weapon, SkinType::BodyForm,
                                                            SkinType::Hat, SkinType::Material};
constexpr std::array<const char*, kSkinTypeCount> kTabTerms = {"SHOP_WEAPONS", "SHOP_BODIES", "SHOP_HATS",
                                                               "SHOP_MATERIALS"};

void BuildIndicators(UiFactory& ui, Transform& panel, CurrentPageIndicators& dots) {
    // Set 1 is one dot, set 2-3 two, set 4-6 three, centred under the page.
    constexpr std::array<float, 6> kX = {0, -30, 30, -60, 0, 60};
    // Entries 0 and 4 both lie at x = 0, so two sets shown together would draw dots over each
    // other. The holder node and the picture inside it are stored under the same index, which must
    // stay in step with kX.
    for (size_t i = 0; i < 6; ++i) {
        RectTransform& node = ui.Node("PageIndicator" + std::to_string(i + 1), panel, UiFactory::kBottom,
                                      {kX[i], 70}, {40, 40});
        Image& dot =
            ui.Picture("Dot", node.transform(), UiFactory::kCentre, {}, {34, 34}, IconSprites::kCircle);
        dots._shopPageIndicator[i] = &node.gameObject();
        dots._mpImage[i] = &dot;
    }
}

}  // namespace

ShopSkinScreen& ShopSkinScreen::Build(UiFactory& ui, Transform& parent, const ShopData& shopData) {
    ScreenShell shell = ScreenShell::Build(ui, parent, "ShopSkinScreen");
    auto& screen = shell.object.AddComponent<ShopSkinScreen>();
    Transform& c = shell.content.transform();

    RectTransform& panel = ShopWidgets::LowerPanel(ui, c, 1060);
    Transform& p = panel.transform();
    auto& controller = panel.gameObject().AddComponent<ShopController>();
    controller.ShopData = shopData;
    screen._shopController = &controller;

    // Tab centres run -390, -130, 130, 390. At 250 wide they leave gaps of 10 and span -515 to
    // 515, just inside the 1040 wide panel.
    for (size_t i = 0; i < kTabTypes.size(); ++i) {
        ShopWidgets::Tab tab =
            ShopWidgets::MakeTab(ui, std::string("Tab") + kTabTerms[i], p, {-390 + 260.0f * float(i), -70},
                                 {250, 110}, kTabTerms[i]);
        auto& tabButton = tab.button.gameObject().AddComponent<TabButton>();
        tabButton.SkinType = kTabTypes[i];
        tabButton.foreground = &tab.foreground;
        controller.TabButtons.push_back(&tabButton);
        // SwitchTab takes the tab as an argument, which the method-binding OnClick can't pass, so
        // a lambda is used. It holds Refs and tests both, so a click after either component is
        // gone does nothing.
        Ref<ShopController> ctl = &controller;
        Ref<TabButton> tb = &tabButton;
        ShopWidgets::OnClick(tab.button, [ctl, tb] {
            if (ctl && tb) ctl->SwitchTab(*tb);
        });
    }
    for (int i = 0; i < SlotsPerPage; ++i) {
        // Integer division and remainder give the row and column, three slots to a row: i = 4 is
        // column 1, row 1, so x = 0 and y = -175. Another SlotsPerPage changes the number of rows,
        // and a third row would need a taller panel.
        const Vec2 pos{-300.0f + 300.0f * float(i % 3), 215.0f - 390.0f * float(i / 3)};
        ShopWidgets::Slot slot =
            ShopWidgets::MakeSlot(ui, "ShopItem" + std::to_string(i + 1), p, pos, {280, 370});
        auto& item = slot.object.AddComponent<ShopItem>();
        item._shopController = &controller;
        item.look = slot.look;
        item._button = &slot.pictureButton;
        item._priceButton = &slot.priceButton;
        item._highlight = &slot.highlight;
        ShopWidgets::OnClick(slot.pictureButton, item, &ShopItem::TryOnClick);
        ShopWidgets::OnClick(slot.priceButton, item, &ShopItem::BuyClick);
        // Slots are added in reading order, so the list index matches the position on the page.
        controller._shopItems.push_back(&item);
    }
    Button& previous = ui.IconButton("PreviousPage", p, UiFactory::kCentre, {-485, 20}, 86, ui.theme().button,
                                     IconSprites::kArrowLeft);
    Button& next = ui.IconButton("NextPage", p, UiFactory::kCentre, {485, 20}, 86, ui.theme().button,
                                 IconSprites::kArrowRight);
    ShopWidgets::OnClick(previous, controller, &ShopController::SwitchShopPagePrevious);
    ShopWidgets::OnClick(next, controller, &ShopController::SwitchShopPageNext);
    screen._previousPageButton = &previous;
    screen._nextPageButton = &next;
    auto& dots = panel.gameObject().AddComponent<CurrentPageIndicators>();
    BuildIndicators(ui, p, dots);
    controller.CurrentPageIndicators = &dots;

    // Added after the panel, on the shell's content rather than on the panel. This call also sets
    // the shell's fade sequences, so the screen has no other place that does so.
    const ShopWidgets::Chrome chrome = ShopWidgets::ShopChrome(ui, shell, CurrencyType::Soft);
    ShopWidgets::OnClick(chrome.close, screen, &ShopSkinScreen::Back);
    // The members of Chrome are references, so these addresses are those of the widgets themselves
    // and outlive the local struct.
    screen._closeButton = &chrome.close;
    screen._shopReward = &chrome.reward;
    screen._freeCoinsButton = &chrome.freeOffer;
    return screen;
}

void ShopSkinScreen::Construct(CameraModeSeam* cameraController, UIFacade* uiFacade) {
    _cameraController = cameraController;
    _uiFacade = uiFacade;
}

void ShopSkinScreen::Inject(const Container& container) {
    // Either service may be missing from the container. Every use below therefore tests its
    // pointer first.
    Construct(container.TryResolve<CameraModeSeam>(), container.TryResolve<UIFacade>());
}

void ShopSkinScreen::Open() {
    BaseMenuScreen::Open();
    if (_shopController) {
        // The page is brought up to date before the tutorial hints are placed on its items.
        _shopController->UpdateShopDate();
        _shopController->ActivateShopItemsTutorialUI();
    }
    if (_shopReward) _shopReward->SetCoinCountPerRewarded();
}

void ShopSkinScreen::Close() {
    // Read before the base class closes the screen, since that call may change the answer. Reset
    // also comes through here, and closing a shop that was not open must not touch the hero's
    // skins or the menu camera.
    const bool wasOpen = Opened();
    BaseMenuScreen::Close();
    if (!wasOpen) return;
    if (_shopController) _shopController->UpdatePlayerSkins();
    if (_cameraController) _cameraController->SetMainMenuCameraActive();
    if (_shopController && _shopController->ShopTutorialOn()) {
        // The tutorial is cleared before the hints are refreshed, so the refresh runs with it
        // already over. In the other order the hints would be worked out from the old state.
        _shopController->ClearShopTutorial();
        _shopController->ActivateShopItemsTutorialUI();
    }
}

void ShopSkinScreen::Back() {
    // Without an injected switchboard, one is looked up above this screen at the first click and
    // kept. If none is found, the screen closes itself, so the button still works.
    if (!_uiFacade) _uiFacade = UIFacade::Above(transform());
    if (_uiFacade)
        _uiFacade->OpenMainMenuScreen();
    else
        Close();
}

}  // namespace zb
