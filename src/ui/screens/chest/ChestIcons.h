#pragma once
#include <string>

#include "engine/ui/Sprite.h"
#include "src/save/CurrencyType.h"
#include "src/save/SkinType.h"

namespace zb {

class SpriteAtlas;
class World;

/// The chest room's pictures, painted into the UI's icon atlas the first time the room asks: the
/// closed and the opened chest, the coin and gem piles the chest awards name, the glow behind a
/// prize, the video mark of the free-keys button, and a stand-in per skin kind for skins whose
/// own picture the atlas does not have.
class ChestIcons {
public:
    static constexpr const char* kClosedChest = "chest_closed";
    static constexpr const char* kOpenedChest = "chest_opened";
    static constexpr const char* kCoinPile = "coin_pile";
    static constexpr const char* kGemPile = "gem_pile";
    static constexpr const char* kGlow = "chest_glow";
    static constexpr const char* kVideo = "chest_video";
    static constexpr const char* kWeapon = "chest_skin_weapon";
    static constexpr const char* kBodyForm = "chest_skin_bodyform";
    static constexpr const char* kHat = "chest_skin_hat";
    static constexpr const char* kMaterial = "chest_skin_material";

    /// Paints every picture the atlas does not have yet; nothing in an atlas without the game's
    /// icons (a UI built without them).
    static void Ensure(SpriteAtlas& atlas);
    /// The named sprite of the world's UI atlas, or `fallback`'s when the atlas lacks it (the room's
    /// pictures are painted first). Empty without a UI.
    static Sprite Get(World& world, const std::string& name, const char* fallback);
    /// The stand-in picture of a skin kind.
    static const char* SkinFallback(SkinType skinType);
    /// The pile picture of a currency.
    static const char* CurrencyFallback(CurrencyType currencyType);
};

}  // namespace zb
