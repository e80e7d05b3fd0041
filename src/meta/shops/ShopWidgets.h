#pragma once
#include <functional>
#include <string>

#include "engine/math/Vec2.h"
#include "src/meta/shops/ShopSlotLook.h"
#include "src/save/CurrencyType.h"

namespace zb {

class Button;
class GameObject;
class Image;
class ShopReward;
class RectTransform;
class Text;
class Transform;
class UiFactory;
struct ScreenShell;

/// The widgets both shops and the pack screen are built from, so they look alike.
struct ShopWidgets {
    struct Slot {
        GameObject& object;
        Button& pictureButton;  ///< try on / equip
        Button& priceButton;    ///< buy
        ShopSlotLook look;
        GameObject& highlight;  ///< tutorial hint, hidden
    };
    /// A skin slot: background, picture, and a price button with a coin or gem and the price.
    static Slot MakeSlot(UiFactory& ui, const std::string& name, Transform& parent, Vec2 pos, Vec2 size);

    struct Tab {
        Button& button;
        GameObject& foreground;  ///< the dimming shown while not selected
    };
    static Tab MakeTab(UiFactory& ui, const std::string& name, Transform& parent, Vec2 pos, Vec2 size,
                       const std::string& term);

    /// The panel the shop's page sits on, over the lower part of the screen (the hero stays in
    /// view above it).
    static RectTransform& LowerPanel(UiFactory& ui, Transform& parent, float height);
    /// The round close button under the currency bar, top left.
    static Button& CloseButton(UiFactory& ui, Transform& parent);

    struct Offer {
        Button& button;
        Text& amount;
        Image& videoMark;
    };
    /// A video offer: a green button with the video mark, a currency picture and an amount.
    static Offer VideoOffer(UiFactory& ui, const std::string& name, Transform& parent, Vec2 anchor, Vec2 pos,
                            Vec2 size, const char* currencyIcon);  // no icon: none shown
    struct Chrome {
        Button& close;
        Button& freeOffer;
        ShopReward& reward;
    };
    /// What both shop screens carry over their page, under the screen's content: the close
    /// button (the caller binds it), the free coins or gems for a video with its reward, and the
    /// screen's fade in and out.
    static Chrome ShopChrome(UiFactory& ui, ScreenShell& shell, CurrencyType freeCurrency);

    /// A header line of a screen (a localisation term).
    static Text& Title(UiFactory& ui, Transform& parent, Vec2 anchor, Vec2 pos, const std::string& term);

    /// Binds a click to a component's method; nothing once the component is gone.
    template <class T>
    static void OnClick(Button& button, T& owner, void (T::*handler)());
    static void OnClick(Button& button, std::function<void()> action);
};

}  // namespace zb

#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

template <class T>
void zb::ShopWidgets::OnClick(Button& button, T& owner, void (T::*handler)()) {
    Ref<T> self = &owner;
    button.onClick.AddListener([self, handler] {
        if (self) (self.get()->*handler)();
    });
}
