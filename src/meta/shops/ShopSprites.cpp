#include "src/meta/shops/ShopSprites.h"

#include <string_view>

#include "engine/scene/World.h"
#include "engine/ui/IconSprites.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiSystem.h"
#include "src/meta/shops/SkinPictureCache.h"
#include "src/ui/screens/levelend/LevelEndIcons.h"

namespace zb {
namespace {

const char* Fallback(std::string_view name) {
    if (name.find("coin") != std::string_view::npos) return IconSprites::kCoin;
    if (name.find("gem") != std::string_view::npos) return IconSprites::kGem;
    return IconSprites::kRoundedPanel;
}

}  // namespace

Sprite ShopSprites::Get(World& world, const std::string& name) {
    auto* ui = world.services().TryResolve<UiSystem>();
    if (!ui) return {};
    if (ui->sprites().Has(name)) return ui->sprites().Get(name);
    return ui->sprites().Get(Fallback(name));
}

Sprite ShopSprites::Skin(World& world, SkinType type, int id) {
    if (SkinPictureCache* cache = SkinPictureCache::Of(world))
        if (Sprite picture = cache->Get(type, id); picture.valid()) return picture;
    return LevelEndIcons::Get(world, LevelEndIcons::SkinPicture(type));
}

}  // namespace zb
