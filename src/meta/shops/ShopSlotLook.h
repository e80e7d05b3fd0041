#pragma once
#include <string>

#include "engine/scene/Ref.h"
#include "src/save/SkinState.h"

namespace zb {

class Image;
class Text;
class World;
struct ShopData;

/// The widgets of one shop slot and the look both shops give them from a skin's saved state:
/// owned skins in full colour without a price, locked ones as a silhouette with a price button
/// coloured by whether the balance covers it.
struct ShopSlotLook {
    Ref<Image> skinBg;
    Ref<Image> skinIcon;
    Ref<Image> coinIcon;
    Ref<Text> priceText;
    Ref<Image> priceBg;
    Ref<Image> priceBgOutline;

    /// Which currency's pictures the price button shows.
    enum class Currency { Coins, Gems };

    void Apply(World& world, const ShopData& shopData, Currency currency, SkinState state, double price,
               double balance) const;
    /// The price as the button shows it ("1.5K").
    static std::string PriceText(double price);
};

}  // namespace zb
