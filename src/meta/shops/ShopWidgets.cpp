/*
 * Assembles the shop widgets from UiFactory parts and returns them as structs of references for
 * the caller to wire up. Sizes inside a slot or an offer are worked out from the size passed in,
 * so the parts scale together. ShopChrome combines the close button and the video offer, attaches
 * the ShopReward and sets the screen's fades. Slots, tabs and the close button get no click action
 * here: the caller binds them.
 */
#include "src/meta/shops/ShopWidgets.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/IconSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/meta/shops/ShopReward.h"
#include "src/ui/ScreenShell.h"
#include "src/ui/UIAnimationSequence.h"
#include "src/ui/UIFade.h"
#include "src/ui/kit/UiFactory.h"
#include "src/ui/screens/levelend/LevelEndIcons.h"

namespace zb {
namespace {
const Color kSlotFace{0.93f, 0.95f, 1, 1};
const Color kPanel{0.1f, 0.12f, 0.2f, 0.88f};
const Color kVideoGreen = Color::FromBytes(64, 196, 92);
}  // namespace

ShopWidgets::Slot ShopWidgets::MakeSlot(UiFactory& ui, const std::string& name, Transform& parent, Vec2 pos,
                                        Vec2 size) {
    Button& picture = ui.TextButton(name, parent, UiFactory::kCentre, pos, size, kSlotFace, "", 10, true);
    Transform& t = picture.transform();
    // Dereferenced without a test: this relies on TextButton putting an Image on the button's own
    // object. The price button's outline below relies on the same.
    Image& bg = *picture.gameObject().GetComponent<Image>();
    // The smaller limit wins, which keeps the icon square and clear of the price: a 280 by 370
    // slot gives min(196, 203.5) = 196.
    const float side = std::min(size.x * 0.7f, size.y * 0.55f);
    Image& icon = ui.Picture("SkinIcon", t, UiFactory::kCentre, {0, size.y * 0.13f}, {side, side},
                             LevelEndIcons::kWeapon);
    // The icon covers much of the button, so it must not take the pointer itself.
    icon.raycastTarget = false;
    // For a 280 by 370 slot the height is min(96, 111) = 96 and the width 250. The offset of half
    // the height plus 14 leaves a margin of 14 under the button.
    const float ph = std::min(96.0f, size.y * 0.3f), pw = size.x - 30;
    Button& price = ui.TextButton("PriceButton", t, UiFactory::kBottom, {0, ph * 0.5f + 14}, {pw, ph},
                                  Color::White(), "", 10, true);
    Image& outline = *price.gameObject().GetComponent<Image>();
    // The face is 12 smaller than the button both ways, so the button's own image shows as a
    // border 6 wide. That is why that image serves as the outline in the look.
    Image& priceBg = ui.Picture("PriceBg", price.transform(), UiFactory::kCentre, {}, {pw - 12, ph - 12},
                                IconSprites::kRoundedPanel, Color::White());
    priceBg.type = Image::Type::Sliced;
    Image& coin = ui.Picture("Coin", price.transform(), UiFactory::kCentre, {-pw * 0.3f, 0},
                             {ph * 0.62f, ph * 0.62f}, IconSprites::kCoin);
    Text& text = ui.Label("Price", price.transform(), UiFactory::kCentre, {pw * 0.1f, 0},
                          {pw * 0.6f, ph * 0.75f}, "", ph * 0.52f, Color::White());
    Image& finger = ui.Picture("TutorialHint", t, UiFactory::kBottom, {size.x * 0.3f, -10}, {130, 130},
                               IconSprites::kFinger);
    finger.gameObject().SetActive(false);
    ShopSlotLook look;
    look.skinBg = &bg;
    look.skinIcon = &icon;
    look.coinIcon = &coin;
    look.priceText = &text;
    look.priceBg = &priceBg;
    look.priceBgOutline = &outline;
    // The slot's object is the picture button's own object, so a component added to it sits beside
    // that button.
    return {picture.gameObject(), picture, price, look, finger.gameObject()};
}

ShopWidgets::Tab ShopWidgets::MakeTab(UiFactory& ui, const std::string& name, Transform& parent, Vec2 pos,
                                      Vec2 size, const std::string& term) {
    Button& button = ui.TextButton(name, parent, UiFactory::kTop, pos, size, ui.theme().accent, term, 40);
    Image& dim = ui.Picture("Foreground", button.transform(), UiFactory::kCentre, {}, size,
                            IconSprites::kRoundedPanel, {0, 0, 0, 0.45f});
    dim.type = Image::Type::Sliced;
    // The dimming covers the whole tab, and the dimmed tabs are the ones the player needs to
    // press, so clicks must pass through it.
    dim.raycastTarget = false;
    return {button, dim.gameObject()};
}

RectTransform& ShopWidgets::LowerPanel(UiFactory& ui, Transform& parent, float height) {
    Image& panel =
        ui.Panel("Panel", parent, UiFactory::kBottom, {0, height * 0.5f + 30}, {1040, height}, kPanel);
    return panel.rectTransform();
}

Button& ShopWidgets::CloseButton(UiFactory& ui, Transform& parent) {
    return ui.IconButton("CloseButton", parent, UiFactory::kTopLeft, {100, -300}, 130, ui.theme().off,
                         IconSprites::kCross);
}

ShopWidgets::Offer ShopWidgets::VideoOffer(UiFactory& ui, const std::string& name, Transform& parent,
                                           Vec2 anchor, Vec2 pos, Vec2 size, const char* currencyIcon) {
    Button& button = ui.TextButton(name, parent, anchor, pos, size, kVideoGreen, "", 10, true);
    Transform& t = button.transform();
    // Created without a picture, because the video mark comes from LevelEndIcons and is set on the
    // next line.
    Image& mark = ui.Picture("Video", t, UiFactory::kCentre, {-size.x * 0.34f, 0},
                             {size.y * 0.6f, size.y * 0.6f}, nullptr);
    mark.sprite = LevelEndIcons::Get(ui.scene().world(), LevelEndIcons::kVideo);
    if (currencyIcon)
        ui.Picture("Currency", t, UiFactory::kCentre, {-size.x * 0.12f, 0}, {size.y * 0.55f, size.y * 0.55f},
                   currencyIcon);
    // Left empty here. In ShopChrome this label is handed to the ShopReward.
    Text& amount = ui.Label("Amount", t, UiFactory::kCentre, {size.x * 0.2f, 0},
                            {size.x * 0.5f, size.y * 0.7f}, "", 48, Color::White());
    return {button, amount, mark};
}

ShopWidgets::Chrome ShopWidgets::ShopChrome(UiFactory& ui, ScreenShell& shell, CurrencyType freeCurrency) {
    Transform& c = shell.content.transform();
    Button& close = CloseButton(ui, c);
    const bool gems = freeCurrency == CurrencyType::Hard;
    Offer free = VideoOffer(ui, gems ? "FreeGems" : "FreeCoins", c, UiFactory::kTopRight, {-190, -300},
                            {330, 120}, gems ? IconSprites::kGem : IconSprites::kCoin);
    // The reward sits on the offer button's object and gets only the text of its own currency. The
    // other text stays absent, which marks that offer as not present. The click handler is chosen
    // by the same flag, so text and handler must change together.
    auto& reward = free.button.gameObject().AddComponent<ShopReward>();
    (gems ? reward._gemsRewardButtonText : reward._coinsRewardButtonText) = &free.amount;
    reward.adBtn = &free.button.gameObject();
    OnClick(free.button, reward,
            gems ? &ShopReward::GetFreeGemsRewardCall : &ShopReward::GetFreeCoinsRewardCall);
    // The sequences run long after this function returns, so they are given a Ref to the fade.
    // Both assignments replace any sequence the shell had.
    Ref<UIFade> fade = &shell.fade;
    shell.sequence.openSequence = {{{PlayOf(fade)}, 0.0f}};
    shell.sequence.closeSequence = {{{HideOf(fade)}, 0.0f}};
    return {close, free.button, reward};
}

Text& ShopWidgets::Title(UiFactory& ui, Transform& parent, Vec2 anchor, Vec2 pos, const std::string& term) {
    Text& t =
        ui.Term("Title", parent, anchor, pos, {900, 100}, term, ui.theme().headingSize, ui.theme().text);
    t.wrap = false;
    return t;
}

// Unlike the method-binding overload, this one adds no check that the target still exists. An
// action that captures components must hold Refs and test them itself.
void ShopWidgets::OnClick(Button& button, std::function<void()> action) {
    button.onClick.AddListener(std::move(action));
}

}  // namespace zb
