#include "src/meta/shops/ShopsFeature.h"

#include <string>

#include "engine/assets/AssetLoader.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "src/meta/shops/ShopPremiumScreen.h"
#include "src/meta/shops/ShopSkinScreen.h"
#include "src/meta/shops/SkinPictureCache.h"
#include "src/save/CatalogueLoader.h"
#include "src/ui/kit/UiFactory.h"

namespace zb::shops {
namespace {

ShopData LoadShopData(World& world) {
    auto* assets = world.services().TryResolve<AssetLoader>();
    if (!assets) return {};
    std::string error;
    if (auto data = CatalogueLoader::LoadShopData(assets->dataDir() / "catalogues" / "shop.json", error)) return *data;
    Log::Error(error + "; the shops use their fallback pictures");
    return {};
}

}  // namespace

void BuildScreens(UiFactory& ui, Transform& root) {
    // Skin pictures for every screen that shows a skin, painted as they are first asked for.
    if (!SkinPictureCache::Of(ui.scene().world())) root.gameObject().AddComponent<SkinPictureCache>();
    const ShopData shopData = LoadShopData(ui.scene().world());
    ShopSkinScreen::Build(ui, root, shopData);
    ShopPremiumScreen::Build(ui, root, shopData);
}

}  // namespace zb::shops
