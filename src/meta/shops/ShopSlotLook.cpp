/*
 * Paints the widgets of one slot from a skin's state, its price and the player's balance. Apply
 * takes one of two paths, owned or locked, and both set the colours again, so a slot can go from
 * one skin or state to another without leftovers. Any widget may be absent and is then skipped.
 */
#include "src/meta/shops/ShopSlotLook.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/TextFormattingExtensions.h"
#include "src/meta/shops/ShopSprites.h"
#include "src/save/ShopData.h"

namespace zb {

std::string ShopSlotLook::PriceText(double price) {
    return TextFormattingExtensions::GetNumberWithSuffix(price, 1, false, -1, false, RoundingType::Default);
}

void ShopSlotLook::Apply(World& world, const ShopData& shopData, Currency currency, SkinState state,
                         double price, double balance) const {
    const bool coins = currency == Currency::Coins;
    if (state != SkinState::Lock) {
        // The price pictures are hidden by zero alpha and stay active objects. The locked path
        // below writes whole colours, which brings them back.
        for (const Ref<Image>* img : {&priceBgOutline, &priceBg, &coinIcon})
            if (*img) (*img)->color = {(*img)->color().r, (*img)->color().g, (*img)->color().b, 0};
        if (priceText) priceText->text = std::string();
        if (skinIcon) skinIcon->color = Color::White();
        if (skinBg)
            skinBg->sprite = ShopSprites::Get(
                world, state == SkinState::Use ? shopData.WeaponBgUse : shopData.WeaponBgUnused);
        if (skinBg) skinBg->color = state == SkinState::Use ? Color{0.55f, 0.9f, 0.55f, 1} : Color::White();
        return;
    }
    // A balance equal to the price is enough: 500 coins cover a price of 500.
    const bool affordable = balance >= price;
    const std::string& coinPicture = affordable
                                         ? (coins ? shopData.CoinActiveIcon : shopData.GemActiveIcon)
                                         : (coins ? shopData.CoinInactiveIcon : shopData.GemInactiveIcon);
    if (priceBgOutline) priceBgOutline->color = affordable ? Color::White() : Color{0.77f, 0.77f, 0.77f, 1};
    if (priceBg) priceBg->color = affordable ? Color{0.8f, 0.86f, 1, 1} : Color{0.73f, 0.73f, 0.73f, 1};
    if (coinIcon) {
        coinIcon->sprite = ShopSprites::Get(world, coinPicture);
        coinIcon->color = Color::White();
    }
    if (priceText) {
        priceText->color = affordable ? Color::White() : Color{0.91f, 0.91f, 0.91f, 1};
        priceText->text = PriceText(price);
    }
    // Black at half alpha turns the picture into a silhouette. The skin's sprite itself is not set
    // in this method, so the caller has to supply it.
    if (skinIcon) skinIcon->color = {0, 0, 0, 0.5f};
    if (skinBg) {
        skinBg->sprite = ShopSprites::Get(world, shopData.WeaponBgUnused);
        skinBg->color = Color::White();
    }
}

}  // namespace zb
