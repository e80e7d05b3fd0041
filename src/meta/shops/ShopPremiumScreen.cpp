/*
 * Builds the gem shop screen in code and handles its opening, closing and way back. Build makes
 * the shell and a lower panel carrying the PremiumShopController, then two tabs with a page each:
 * a grid of skins and a column of video sets. Slots, set buttons and tabs are handed to the
 * controller as they are made, and the screen keeps references to the parts it uses later. The
 * camera and the facade arrive separately through Inject, so the later methods check for them
 * before use.
 */
#include "src/meta/shops/ShopPremiumScreen.h"

#include <string>

#include "engine/inject/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/IconSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/meta/packs/SkinSets.h"
#include "src/meta/shops/PremiumShopController.h"
#include "src/meta/shops/PremiumShopItem.h"
#include "src/meta/shops/PremiumShopSetRewardButton.h"
#include "src/meta/shops/PremiumTabButton.h"
#include "src/meta/shops/ShopReward.h"
#include "src/meta/shops/ShopSprites.h"
#include "src/meta/shops/ShopWidgets.h"
#include "src/ui/CameraModeSeam.h"
#include "src/ui/ScreenShell.h"
#include "src/ui/UIFacade.h"
#include "src/ui/kit/LocalizedText.h"
#include "src/ui/kit/UiFactory.h"
#include "src/ui/screens/levelend/LevelEndIcons.h"

namespace zb {
namespace {

constexpr int kSlots = 16;  // 4 × 4; the shipped list has 15 rare skins

void BuildSkinsPage(UiFactory& ui, Transform& page, PremiumShopController& controller) {
    for (int i = 0; i < kSlots; ++i) {
        // The remainder gives the column and the quotient the row: i = 5 lands in column 1, row 1,
        // at x = -375 + 250 = -125 and y = 310 - 222 = 88.
        const Vec2 pos{-375.0f + 250.0f * float(i % 4), 310.0f - 222.0f * float(i / 4)};
        ShopWidgets::Slot slot =
            ShopWidgets::MakeSlot(ui, "PremiumShopItem" + std::to_string(i + 1), page, pos, {235, 210});
        auto& item = slot.object.AddComponent<PremiumShopItem>();
        item._shopController = &controller;
        item.look = slot.look;
        item._button = &slot.pictureButton;
        item._priceButton = &slot.priceButton;
        ShopWidgets::OnClick(slot.pictureButton, item, &PremiumShopItem::TryOnClick);
        ShopWidgets::OnClick(slot.priceButton, item, &PremiumShopItem::BuyClick);
        controller._shopItems.push_back(&item);
    }
}

void BuildSetsPage(UiFactory& ui, Transform& page, PremiumShopController& controller) {
    float y = 330;
    for (const SkinSet& set : SkinSets::All()) {
        Image& row = ui.Panel(std::string("Set") + set.Key, page, UiFactory::kCentre, {0, y}, {980, 205},
                              {0.93f, 0.95f, 1, 0.12f});
        Transform& r = row.transform();
        ui.Term("Name", r, UiFactory::kCentre, {-250, 62}, {440, 64}, set.titleTerm, 44, ui.theme().title)
            .wrap = false;
        const std::pair<SkinType, int> skins[] = {{SkinType::Weapon, set.weapon},
                                                  {SkinType::BodyForm, set.bodyForm},
                                                  {SkinType::Hat, set.hat},
                                                  {SkinType::Material, set.material}};
        float x = -405;
        for (const auto& [type, id] : skins) {
            Image& pic = ui.Picture("Skin", r, UiFactory::kCentre, {x, -30}, {105, 105}, nullptr);
            pic.sprite = ShopSprites::Skin(ui.scene(), type, id);
            // Pictures are 105 wide in steps of 115, so the four centres are -405, -290, -175 and
            // -60, clear of the video button, whose left edge is at 300 - 160 = 140.
            x += 115;
        }
        auto& button = row.gameObject().AddComponent<PremiumShopSetRewardButton>();
        // The button keeps a pointer to this entry, so the sets from SkinSets::All have to outlive
        // it.
        button.set = &set;
        ShopWidgets::Offer video =
            ShopWidgets::VideoOffer(ui, "VideoButton", r, UiFactory::kCentre, {300, 0}, {320, 120}, nullptr);
        button.btnAd = &video.button;
        // The amount label has two roles: as _title it shows the progress, and as _adObject2 it is
        // hidden together with the video mark once the set is owned, making way for the OWNED
        // label on the same button.
        button._title = &video.amount;
        button._adObject1 = &video.videoMark.gameObject();
        button._adObject2 = &video.amount.gameObject();
        Text& owned = ui.Term("Owned", video.button.transform(), UiFactory::kCentre, {}, {300, 100}, "OWNED",
                              48, Color::White());
        // Hidden until the button's UpdateUI, first run from Start, finds the set owned.
        owned.gameObject().SetActive(false);
        button._use = &owned.gameObject();
        ShopWidgets::OnClick(video.button, button, &PremiumShopSetRewardButton::GetSetPack);
        controller.premiumShopSetRewardButtons.push_back(&button);
        // Rows are 205 high and 220 apart, which leaves a gap of 15: centres at 330, 110, -110 and
        // so on down.
        y -= 220;
    }
}

}  // namespace

ShopPremiumScreen& ShopPremiumScreen::Build(UiFactory& ui, Transform& parent, const ShopData& shopData) {
    ScreenShell shell = ScreenShell::Build(ui, parent, "ShopPremiumScreen");
    auto& screen = shell.object.AddComponent<ShopPremiumScreen>();
    Transform& c = shell.content.transform();

    RectTransform& panel = ShopWidgets::LowerPanel(ui, c, 1060);
    Transform& p = panel.transform();
    auto& controller = panel.gameObject().AddComponent<PremiumShopController>();
    controller.ShopData = shopData;
    screen._shopController = &controller;

    const char* terms[] = {"SHOP_SKINS", "SHOP_SETS"};
    for (int i = 0; i < 2; ++i) {
        ShopWidgets::Tab tab = ShopWidgets::MakeTab(ui, std::string("Tab") + terms[i], p,
                                                    {-260 + 520.0f * float(i), -70}, {500, 110}, terms[i]);
        auto& tabButton = tab.button.gameObject().AddComponent<PremiumTabButton>();
        tabButton.foreground = &tab.foreground;
        RectTransform& page =
            ui.Node(std::string("Page") + terms[i], p, UiFactory::kCentre, {0, -60}, {1040, 940});
        tabButton._content = &page.gameObject();
        if (i == 0)
            BuildSkinsPage(ui, page.transform(), controller);
        else
            BuildSetsPage(ui, page.transform(), controller);
        controller.TabButtons.push_back(&tabButton);
        // The click handler outlives this loop's locals, so it captures Refs by value and tests
        // them at each press.
        Ref<PremiumShopController> ctl = &controller;
        Ref<PremiumTabButton> tb = &tabButton;
        ShopWidgets::OnClick(tab.button, [ctl, tb] {
            if (ctl && tb) ctl->SwitchTab(*tb);
        });
    }

    const ShopWidgets::Chrome chrome = ShopWidgets::ShopChrome(ui, shell, CurrencyType::Hard);
    ShopWidgets::OnClick(chrome.close, screen, &ShopPremiumScreen::Back);
    screen._closeButton = &chrome.close;
    screen._shopReward = &chrome.reward;
    screen._freeGemsButton = &chrome.freeOffer;
    return screen;
}

void ShopPremiumScreen::Inject(const Container& container) {
    _cameraController = container.TryResolve<CameraModeSeam>();
    _uiFacade = container.TryResolve<UIFacade>();
}

void ShopPremiumScreen::Open() {
    BaseMenuScreen::Open();
    // Repeated at each opening, since the balance and the saved skins may have changed while the
    // screen was closed.
    if (_shopController) _shopController->UpdateShopDate();
    if (_shopReward) _shopReward->SetCoinCountPerRewarded();
}

void ShopPremiumScreen::Close() {
    // Read before the base class closes the screen, because afterwards Opened could not tell
    // whether this call did the closing. A Close or Reset on a screen that was not open returns
    // below without touching the hero's skins or the camera.
    const bool wasOpen = Opened();
    BaseMenuScreen::Close();
    if (!wasOpen) return;
    if (_shopController) _shopController->UpdatePlayerSkins();
    if (_cameraController) _cameraController->SetMainMenuCameraActive();
}

void ShopPremiumScreen::Back() {
    // Looks for a facade above this screen when Inject gave none, and keeps it for later presses.
    // If there is still none, the screen just closes itself.
    if (!_uiFacade) _uiFacade = UIFacade::Above(transform());
    if (_uiFacade)
        _uiFacade->OpenMainMenuScreen();
    else
        Close();
}

}  // namespace zb
