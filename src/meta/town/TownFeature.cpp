/*
 * Puts the town into a running scene and joins its parts. Install takes the lot count from the
 * save, loads prices for that many lots, builds the town, its screen and the build offer, then
 * gives them the pointers they need to each other. The tap areas and the second light come
 * afterwards because they need the finished town and screen. From then on control enters through
 * the main menu button's callback, which asks the UIFacade to open the screen.
 */
#include "src/meta/town/TownFeature.h"

#include <memory>
#include <string>

#include "engine/assets/AssetLoader.h"
#include "engine/inject/Container.h"
#include "engine/log/Log.h"
#include "engine/render/Light.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/IconSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/meta/town/BuyMetaBuildingButton.h"
#include "src/meta/town/GetScreen.h"
#include "src/meta/town/MetaBuilding.h"
#include "src/meta/town/MetaConfig.h"
#include "src/meta/town/MetaManager.h"
#include "src/meta/town/MetaScreen.h"
#include "src/meta/town/SelectItemButton.h"
#include "src/meta/town/TownBuilder.h"
#include "src/save/GameSaveManager.h"
#include "src/ui/MainMenuButton.h"
#include "src/ui/MainMenuScreen.h"
#include "src/ui/UIFacade.h"
#include "src/ui/kit/UiFactory.h"

namespace zb::town {
namespace {

constexpr const char* kCatalogue = "catalogues/town.json";

// Returns a usable config in every case: a default-constructed one when there is no asset loader
// or the file fails to load, so callers need no null check. Only the failed load is logged.
std::shared_ptr<const MetaConfig> LoadConfig(World& world, int lotCount) {
    auto* assets = world.services().TryResolve<AssetLoader>();
    if (!assets) return std::make_shared<MetaConfig>();
    std::string error;
    std::optional<MetaConfig> config = MetaConfig::Load(assets->dataDir() / kCatalogue, lotCount, error);
    if (!config) {
        // Without prices nothing can be bought, but the town still shows what was built.
        Log::Error(error + "; the town has no prices");
        return std::make_shared<MetaConfig>();
    }
    return std::make_shared<MetaConfig>(std::move(*config));
}

void BuildLotTargets(UiFactory& ui, MetaScreen& screen, MetaManager& town) {
    Transform& parent = screen.lotTargets ? screen.lotTargets->transform() : screen.transform();
    for (const Ref<MetaBuilding>& lot : town._metaBuildings) {
        const std::string id = std::to_string(lot->ID());
        Image& area = ui.Picture("SelectLot_" + id, parent, UiFactory::kCentre, {}, {300, 300},
                                 IconSprites::kWhite, Color::Clear());
        // The picture's colour is clear, so the player sees nothing, yet it has to take raycasts
        // or its button would get no taps.
        area.raycastTarget = true;
        auto& button = area.gameObject().AddComponent<Button>();
        button.targetGraphic = &area;
        auto& select = area.gameObject().AddComponent<SelectItemButton>();
        select._buildingId = lot->ID();
        select._button = &button;
        select._nonDrawingGraphics = {&area};
        select.lot = &lot->gameObject();
        town._selectItemButtons.emplace_back(&select);
    }
}

}  // namespace

void Install(UiFactory& ui, Transform& root, MainMenuScreen& menu) {
    Scene& scene = ui.scene();
    const Container* scope = scene.injector();
    const GameSaveManager* save = scope ? scope->TryResolve<GameSaveManager>() : nullptr;
    // With no save manager in the scope the town gets 8 lots, which TownLayout::Rows turns into 4
    // rows.
    const int lotCount = save ? save->metaBuildingCount : 8;
    std::shared_ptr<const MetaConfig> config = LoadConfig(scene.world(), lotCount);

    MetaManager& town = TownBuilder::Build(scene, nullptr, lotCount, config);
    MetaScreen& screen = MetaScreen::Build(ui, root);
    GetScreen& offer = GetScreen::Build(ui, root);
    town._metaScreen = &screen;
    screen._metaManager = &town;
    screen._metaConfig = config;
    offer._metaManager = &town;
    // BuildCard gives these buttons their state but no manager, so they are joined to the town
    // here, once both exist.
    for (BuyMetaBuildingButton* buy :
         screen.gameObject().GetComponentsInChildren<BuyMetaBuildingButton>(true))
        buy->_metaManager = &town;
    BuildLotTargets(ui, screen, town);

    // A warm second light over the town while its screen is open.
    GameObject& light = scene.CreateGameObject("MetaDirectionalLight", &town.transform());
    light.transform().SetLocalEulerAngles({35, -40, 0});
    auto& sun = light.AddComponent<Light>();
    sun.color = {1.0f, 0.86f, 0.66f, 1};
    sun.intensity = 0.45f;
    light.SetActive(false);
    screen._metaDirectionalLight = &light;

    // The callback holds a Ref and looks the facade up at press time, so a press after the root is
    // gone, or with no facade above it, does nothing.
    Ref<GameObject> ui_root = &root.gameObject();
    menu.RegisterButton(MainMenuButton::Meta, [ui_root] {
        if (UIFacade* facade = ui_root ? ui_root->GetComponentInParent<UIFacade>() : nullptr)
            facade->OpenMetaScreen();
    });
}

}  // namespace zb::town
