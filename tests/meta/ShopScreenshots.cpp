// Shoots one shop or offer screen of the booted game (real levels, so the hero stands in the shop
// view) for a look by eye (not a test):
//   zb_shop_screenshots STATE LANGUAGE OUT.png [WIDTH HEIGHT]
// STATE: skin_weapons, skin_bodies, skin_hats, skin_materials, gem_skins, gem_sets, packs, try
// or wheel; LANGUAGE: en or zh. Run with SDL_VIDEODRIVER=offscreen when there is no display.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/text/Localization.h"
#include "src/meta/offers/FortuneWheel.h"
#include "src/meta/offers/TryScreen.h"
#include "src/meta/packs/InAppScreen.h"
#include "src/meta/shops/PremiumShopController.h"
#include "src/meta/shops/PremiumTabButton.h"
#include "src/meta/shops/ShopController.h"
#include "src/meta/shops/ShopPremiumScreen.h"
#include "src/meta/shops/ShopSkinScreen.h"
#include "src/meta/shops/TabButton.h"
#include "src/save/GameSaveManager.h"
#include "src/ui/UIFacade.h"
#include "tests/support/GameShooter.h"

int main(int argc, char** argv) {
    using namespace zb;
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s STATE LANGUAGE OUT.png [WIDTH HEIGHT]\n", argv[0]);
        return 2;
    }
    const std::string state = argv[1], language = argv[2], out = argv[3];
    GameShotSettings settings = GameShooter::Prepare("shop_" + state + language, argc, argv, 4);
    settings.realLevels = true;

    int rc = 1;
    {
        GameShooter s;
        if (!s.Boot(settings)) return 1;
        s.localization().SetLanguage(language);
        s.save().AddCurrency(CurrencyType::Soft, 2600);  // some prices affordable, some not
        s.save().AddCurrency(CurrencyType::Hard, 210);
        s.save().UseSkin(3, SkinType::Weapon);
        s.Seconds(0.5f);
        const auto skinTab = [&](SkinType type) {
            s.facade().OpenShopSkinScreen();
            ShopController& c = *s.Find<ShopSkinScreen>()._shopController;
            for (const Ref<TabButton>& t : c.TabButtons)
                if (t->SkinType == type) c.SwitchTab(*t);
        };
        if (state == "skin_weapons")
            skinTab(SkinType::Weapon);
        else if (state == "skin_bodies")
            skinTab(SkinType::BodyForm);
        else if (state == "skin_hats")
            skinTab(SkinType::Hat);
        else if (state == "skin_materials")
            skinTab(SkinType::Material);
        else if (state == "gem_skins" || state == "gem_sets") {
            s.facade().OpenShopPremiumScreen();
            PremiumShopController& c = *s.Find<ShopPremiumScreen>()._shopController;
            if (state == "gem_sets") c.SwitchTab(*c.TabButtons[1]);
        } else if (state == "packs")
            s.Find<InAppScreen>().Open();
        else if (state == "try")
            s.Find<TryScreen>().Open();
        else if (state == "wheel")
            s.Find<FortuneWheel>().Open();
        else {
            std::fprintf(stderr, "unknown state %s\n", state.c_str());
            return 2;
        }
        s.Seconds(1.0f);
        rc = s.Shoot(out) ? 0 : 1;
    }
    std::filesystem::remove_all(settings.dataDir);
    return rc;
}
