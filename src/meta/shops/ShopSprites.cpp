#include "src/meta/shops/ShopSprites.h"

#include <string_view>

#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/IconSprites.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiSystem.h"
#include "src/ui/screens/levelend/LevelEndIcons.h"
#include "src/ui/skinpictures/SkinPictureCache.h"

namespace zb {
namespace {

// The search is case-sensitive and tests "coin" first, so a name holding both words gets the coin.
// Anything else becomes a plain rounded panel.
const char* Fallback(std::string_view name) {
    if (name.find("coin") != std::string_view::npos) return IconSprites::kCoin;
    if (name.find("gem") != std::string_view::npos) return IconSprites::kGem;
    return IconSprites::kRoundedPanel;
}

}  // namespace

Sprite ShopSprites::Get(World& world, const std::string& name) {
    auto* ui = world.services().TryResolve<UiSystem>();
    // Without an interface system there is no atlas to ask, so the result is an empty sprite.
    if (!ui) return {};
    if (ui->sprites().Has(name)) return ui->sprites().Get(name);
    return ui->sprites().Get(Fallback(name));
}

Sprite ShopSprites::Skin(Scene& scene, SkinType type, int id) {
    if (Sprite picture = SkinPictureCache::Picture(scene, type, id); picture.valid()) return picture;
    return LevelEndIcons::Get(scene.world(), LevelEndIcons::SkinPicture(type));
}

}  // namespace zb
