#include "src/meta/shops/ShopsFeature.h"

#include <string>

#include "engine/assets/AssetLoader.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "src/meta/shops/ShopPremiumScreen.h"
#include "src/meta/shops/ShopSkinScreen.h"
#include "src/save/CatalogueLoader.h"
#include "src/ui/MainMenuScreen.h"
#include "src/ui/UIFacade.h"
#include "src/ui/kit/UiFactory.h"

namespace zb::shops {
namespace {

ShopData LoadShopData(World& world) {
    auto* assets = world.services().TryResolve<AssetLoader>();
    if (!assets) return {};
    std::string error;
    if (auto data = CatalogueLoader::LoadShopData(assets->dataDir() / "catalogues" / "shop.json", error))
        return *data;
    Log::Error(error + "; the shops use their fallback pictures");
    return {};
}

}  // namespace

void BuildScreens(UiFactory& ui, Transform& root) {
    const ShopData shopData = LoadShopData(ui.scene().world());
    ShopSkinScreen::Build(ui, root, shopData);
    ShopPremiumScreen::Build(ui, root, shopData);
}

void Install(UiFactory& ui, Transform& root, MainMenuScreen& menu) {
    BuildScreens(ui, root);
    Ref<MainMenuScreen> m = &menu;
    Ref<GameObject> r = &root.gameObject();
    // The switchboard joins the interface after the screens are built, so it is looked up on click.
    auto facade = [r]() -> UIFacade* { return r ? UIFacade::Above(r->transform()) : nullptr; };
    // Runs before the menu ends its tutorial: a shop opened by the tutorial hints at what the
    // player can buy, until the first purchase or the shop closes.
    if (Button* skinShop = menu.ButtonOf(MainMenuButton::SkinShop))
        skinShop->onClick.AddListener([m] {
            if (m && m->CurrentLevel() == 3 && !m->IsSkinShopTutorShowed())
                m->SetIsAvailableShowShopTutorial(true);
        });
    menu.RegisterButton(MainMenuButton::SkinShop, [facade] {
        if (UIFacade* f = facade()) f->OpenShopSkinScreen();
    });
    menu.RegisterButton(MainMenuButton::PremiumShop, [facade] {
        if (UIFacade* f = facade()) f->OpenShopPremiumScreen();
    });
}

}  // namespace zb::shops
