#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "src/meta/shops/ShopPremiumScreen.h"
#include "src/meta/shops/ShopSkinScreen.h"
#include "src/ui/UIFacade.h"
#include "tests/ui/layout/PlayFixture.h"

namespace zb::test {
namespace {

struct ShopFramingTest : PlayFixture, ::testing::WithParamInterface<ScreenSize> {
    // Everything the hero shows (body, skin, weapon, shadow) as the camera sees it.
    UiRect HeroOnScreen() const {
        Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (const MeshRenderer* r :
             Find<PlayerController>().gameObject().GetComponentsInChildren<MeshRenderer>()) {
            if (!r->isActiveAndEnabled() || !r->mesh) continue;
            const Vec3 a = r->mesh->boundsMin(), b = r->mesh->boundsMax();
            for (int corner = 0; corner < 8; ++corner) {
                const Vec3 local{corner & 1 ? b.x : a.x, corner & 2 ? b.y : a.y, corner & 4 ? b.z : a.z};
                const Vec3 p = projector->WorldToScreenPoint(r->transform().TransformPoint(local));
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
            }
        }
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
};

// In either shop the hero stands whole between the currency bar and the shop's panel, so each
// skin tried on shows where it sits, the feet and the weapon too.
TEST_P(ShopFramingTest, TheHeroShowsWholeAboveTheShopPanel) {
    ASSERT_NO_FATAL_FAILURE(BootAt(GetParam()));
    Seconds(0.5f);
    for (const char* shop : {"ShopSkinScreen", "ShopPremiumScreen"}) {
        SCOPED_TRACE(shop);
        if (std::string(shop) == "ShopSkinScreen")
            facade().OpenShopSkinScreen();
        else
            facade().OpenShopPremiumScreen();
        Seconds(1.5f);  // the camera comes round, the screen fades in
        const UiRect hero = HeroOnScreen();
        const GameObject& screenObject = facade().Screen(shop)->gameObject();
        const GameObject* panel = nullptr;
        for (const Image* image : screenObject.GetComponentsInChildren<Image>())
            if (image->gameObject().name == "Panel") panel = &image->gameObject();
        ASSERT_NE(panel, nullptr);
        const UiRect below = Drawn(*panel), above = Drawn("ConstantScreen");
        EXPECT_GE(hero.y, below.max().y) << "hero " << Describe(hero) << ", panel " << Describe(below);
        EXPECT_LE(hero.max().y, above.y) << "hero " << Describe(hero) << ", currency bar " << Describe(above);
        EXPECT_TRUE(Inside(hero, {0, 0, screen.x, screen.y})) << "hero " << Describe(hero);
        facade().OpenMainMenuScreen();
        Seconds(1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, ShopFramingTest, ::testing::ValuesIn(kScreenSizes), SizeName);

}  // namespace
}  // namespace zb::test
