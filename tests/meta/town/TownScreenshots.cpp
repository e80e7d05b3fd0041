// Shoots the town screen of the booted game for a look by eye (not a test):
//   zb_town_screenshots STATE LANGUAGE OUT.png [WIDTH HEIGHT]
// STATE: none (no lot built), some (three built, the next one selected), all, or offer (the
// build-next-lot popup over the menu at level 8); LANGUAGE: en or
// zh. Run with SDL_VIDEODRIVER=offscreen when there is no display.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/text/Localization.h"
#include "src/meta/town/GetScreen.h"
#include "src/meta/town/MetaBuilding.h"
#include "src/meta/town/MetaManager.h"
#include "src/meta/town/MetaScreen.h"
#include "src/save/GameSaveManager.h"
#include "src/ui/UIFacade.h"
#include "tests/support/GameShooter.h"

int main(int argc, char** argv) {
    using namespace zb;
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s none|some|all|offer LANGUAGE OUT.png [WIDTH HEIGHT]\n", argv[0]);
        return 2;
    }
    const std::string state = argv[1], language = argv[2], out = argv[3];
    if (state != "none" && state != "some" && state != "all" && state != "offer") {
        std::fprintf(stderr, "unknown state %s\n", state.c_str());
        return 2;
    }
    const GameShotSettings settings = GameShooter::Prepare("town_" + state + language, argc, argv, 4);

    int rc = 1;
    {
        GameShooter s;
        if (!s.Boot(settings)) return 1;
        s.localization().SetLanguage(language);
        GameSaveManager& save = s.save();
        save.GameSaveData.OverallLevel = 9;
        save.AddCurrency(CurrencyType::Soft, 12000);
        save.AddCurrency(CurrencyType::Hard, 60);
        MetaManager& town = s.Find<MetaManager>();
        if (state == "offer") {
            // Level 8 with two lots built: the build-next-lot offer over the menu.
            save.GameSaveData.OverallLevel = 7;
            s.Find<GetScreen>().Open();
            s.Seconds(3.5f);
            rc = s.Shoot(out) ? 0 : 1;
            std::filesystem::remove_all(settings.dataDir);
            return rc;
        }
        const int built = state == "none" ? 0 : state == "some" ? 3 : town.LotCount();
        // Built lots take the coin, gem and video variants in turn.
        for (int id = 0; id < built; ++id) {
            town.SelectMetaBuilding(id);
            const auto variant = MetaBuildingState(1 + id % 3);
            if (variant == MetaBuildingState::BuildingForCoins)
                save.AddCurrency(CurrencyType::Soft,
                                 town.MetaConfig().GetBuildingSettingsByID(id)->PriceInCoins());
            if (variant == MetaBuildingState::BuildingForGems)
                save.AddCurrency(CurrencyType::Hard,
                                 town.MetaConfig().GetBuildingSettingsByID(id)->PriceInGems());
            town.BuyMetaBuildingButton(variant);
        }
        town.SetCurrentSelectMetaBuilding(nullptr);
        s.Find<MetaScreen>().CloseBuyButtons();
        if (built > 0) save.AccrueTownIncome(186.5, 3);
        s.facade().OpenMetaScreen();
        s.Seconds(1.5f);
        if (state == "some") {
            town.SelectMetaBuilding(built);
            s.Seconds(0.6f);
        } else {
            s.Seconds(1.2f);  // the celebrations settle
        }
        rc = s.Shoot(out) ? 0 : 1;
        if (auto* renderer = s.world().services().TryResolve<Renderer>())
            std::printf("%s: %d draw calls\n", out.c_str(), renderer->lastDrawCallCount());
    }
    std::filesystem::remove_all(settings.dataDir);
    return rc;
}
