/*
 * Assembles the town in the scene and later turns its models into button pictures. Build creates a
 * root with the controller and the picture holder, then a visuals object beneath it with the
 * scenery and the lots, and finally aims the town camera. Each lot gets one model per entry of the
 * variant table, and the controller keeps the lots in id order. DrawPictures runs separately on a
 * finished town, because it renders the models that Build made.
 */
#include "src/meta/town/TownBuilder.h"

#include <string>

#include "engine/camera/VirtualCamera.h"
#include "engine/render/Light.h"
#include "engine/render/ModelSnapshot.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "src/gameplay/player/camera/CameraController.h"
#include "src/meta/town/MetaBuilding.h"
#include "src/meta/town/MetaConfig.h"
#include "src/meta/town/MetaConstructionObject.h"
#include "src/meta/town/MetaManager.h"
#include "src/meta/town/TownCameraFit.h"
#include "src/meta/town/TownLayout.h"
#include "src/meta/town/TownModels.h"
#include "src/meta/town/TownScenery.h"
#include "src/ui/UIScale.h"

namespace zb {
namespace {

// The town view: from the front and above, looking down the street.
constexpr float kViewPitch = 40.0f;
constexpr float kViewDistance = 60.0f;

// One model of a lot: the state it stands for, its object name and the function that adds its
// geometry. The name also becomes part of the picture's key in the atlas.
struct Variant {
    MetaBuildingState state;
    const char* name;
    void (*build)(Scene&, Transform&, const TownLook&);
};
constexpr Variant kVariants[] = {
    {MetaBuildingState::NotBuilt, "Empty", &TownModels::EmptyLot},
    {MetaBuildingState::BuildingForCoins, "ForCoins", &TownModels::CoinHouse},
    {MetaBuildingState::BuildingForGems, "ForGems", &TownModels::GemTower},
    {MetaBuildingState::BuildingForAd, "ForAd", &TownModels::VideoCinema},
};

ParticleSystem& Celebration(Scene& scene, Transform& lot, const char* name, Color color, float speed) {
    GameObject& go = scene.CreateGameObject(name, &lot);
    go.transform().localPosition = {0, 0.6f, 0};
    go.transform().SetLocalEulerAngles({0, 0, 0});
    ParticleSystemSettings s;
    // Stays still until something plays it. One run then emits 90 particles, 60 at once and 30
    // after a quarter second, both inside the half-second duration.
    s.playOnAwake = false;
    s.duration = 0.5f;
    s.bursts = {{.time = 0, .count = 60}, {.time = 0.25f, .count = 30}};
    s.startLifetime = {1.0f, 1.7f};
    // The slowest particles get 60 percent of the given speed: 9 gives a range of 5.4 to 9.
    s.startSpeed = {speed * 0.6f, speed};
    s.startSize = {0.22f, 0.42f};
    s.startColor = color;
    s.gravityModifier = 0.7f;
    s.drag = 0.4f;
    s.shape = ParticleShape::Cone;
    s.coneAngle = 38;
    s.shapeRadius = 1.2f;
    s.sizeOverLifetimeEnd = 0.3f;
    s.alphaOverLifetimeEnd = 0.0f;
    return go.AddComponent<ParticleSystem>(s);
}

MetaBuilding& BuildLot(Scene& scene, Transform& visuals, int id, int lotCount, const TownLook& look) {
    GameObject& go = scene.CreateGameObject("MetaBuilding_" + std::to_string(id), &visuals);
    go.transform().localPosition = TownLayout::LotPosition(id, lotCount);
    auto& lot = go.AddComponent<MetaBuilding>();
    lot._id = id;
    Transform& t = go.transform();
    TownModels::LotBase(scene, t, look);
    // All four models stand on the same spot, and nothing here picks the one to show; the
    // controller's Start does that from the stored state. Each model gets a link back to its lot,
    // and the lot lists them in table order.
    for (const Variant& v : kVariants) {
        GameObject& model = scene.CreateGameObject(v.name, &t);
        // Buildings turn their fronts toward the street, a little toward the camera.
        model.transform().SetLocalEulerAngles({0, id % 2 == 0 ? -28.0f : 28.0f, 0});
        auto& scale = model.AddComponent<UIScale>();
        scale.useThisTransform = true;
        scale.duration = 0.55f;
        auto& object = model.AddComponent<MetaConstructionObject>();
        object.MetaBuildingState = v.state;
        object._metaBuilding = &lot;
        object._uiScale = &scale;
        v.build(scene, model.transform(), look);
        lot._constructionObjects.emplace_back(&object);
    }
    GameObject& area = TownModels::BuildingArea(scene, t, look);
    // The next-lot marker starts hidden on all lots alike.
    area.SetActive(false);
    lot._buildingArea = &area;
    lot._buildingSuccessfulParticleSystems = {
        &Celebration(scene, t, "Confetti", Color::FromBytes(255, 206, 64), 9),
        &Celebration(scene, t, "Sparkles", Color::FromBytes(255, 120, 170), 7)};
    return lot;
}

void AimTownView(Scene& scene, Transform& root) {
    // Without a camera controller or a town view the town is still built, just with no view aimed
    // and no TownCameraFit.
    CameraController* cameras = scene.FindObjectOfType<CameraController>(true);
    VirtualCamera* view = cameras ? cameras->metaCamera.get() : nullptr;
    if (!view) return;
    // The lots' middle, a little above the ground for the buildings' height.
    const Vec3 target = TownLayout::Centre + Vec3{0, 1.5f, TownLayout::RowsMiddleZ};
    const float pitch = kViewPitch * 0.0174532925f;
    // At 40 degrees the unit offset is about (0, 0.64, -0.77), so the camera sits some 38.6 above
    // the target and 46 in front of it on the negative z side. LookAt must come after the move, as
    // the direction depends on the position.
    view->transform().SetPosition(target + Vec3{0, std::sin(pitch), -std::cos(pitch)} * kViewDistance);
    view->transform().LookAt(target);
    auto& fit = root.gameObject().AddComponent<TownCameraFit>();
    fit.view = view;
    // A starting size; TownCameraFit replaces it once the screen's size is known.
    view->lens.orthographicSize = fit.minHalfHeight;
}

}  // namespace

MetaManager& TownBuilder::Build(Scene& scene, Transform* parent, int lotCount,
                                std::shared_ptr<const MetaConfig> config) {
    GameObject& root = scene.CreateGameObject("MetaTown", parent);
    root.transform().SetPosition(TownLayout::Centre);
    auto& manager = root.AddComponent<MetaManager>();
    // With no config given, the controller keeps the default one it was created with.
    if (config) manager._metaConfig = std::move(config);
    // Must sit on the controller's own object, because DrawPictures looks for it there and returns
    // without drawing if it is missing.
    root.AddComponent<TownPictures>();
    GameObject& visuals = scene.CreateGameObject("TownVisuals", &root.transform());
    // Scenery and lots hang under this one object, so the town can be hidden as a whole while the
    // controller on the root stays active.
    manager.townVisuals = &visuals;
    const TownLook look = TownLook::Make();
    TownScenery::Build(scene, visuals.transform(), look, TownLayout::Rows(lotCount));
    // Ids run from 0 without gaps, so a lot's place in the list equals its id.
    for (int id = 0; id < lotCount; ++id)
        manager._metaBuildings.emplace_back(&BuildLot(scene, visuals.transform(), id, lotCount, look));
    AimTownView(scene, root.transform());
    return manager;
}

void TownBuilder::DrawPictures(MetaManager& town) {
    auto* pictures = town.gameObject().GetComponent<TownPictures>();
    if (!pictures) return;
    SnapshotView view;
    view.size = TownPictures::PictureSize;
    view.supersample = 2;
    std::vector<SnapshotPart> parts;
    for (const Ref<MetaBuilding>& lot : town._metaBuildings) {
        // Makes repeated calls cheap: a lot whose video picture exists is done, as that one is
        // assigned last.
        if (!lot || lot->ConstructionObjectForAdIcon().valid()) continue;
        auto picture = [&](MetaBuildingState state) {
            const MetaConstructionObject* model = lot->GetConstructionObjectByState(state);
            if (!model) return Sprite{};
            // The list is shared by all pictures; left uncleared, the next picture would also
            // contain the parts of the previous models.
            parts.clear();
            ModelSnapshot::Collect(model->transform(), parts);
            PixelImage image = ModelSnapshot::Render(parts, view);
            // Variant names repeat from lot to lot, so the lot's name is needed to keep keys
            // apart, as in "MetaBuilding_2.ForGems".
            const std::string name = lot->gameObject().name + "." + model->gameObject().name;
            return pictures->atlas.Has(name)
                       ? pictures->atlas.Get(name)
                       : pictures->atlas.Add(name, image.width(), image.height(), image.rgba());
        };
        lot->_constructionObjectForCoinsIcon = picture(MetaBuildingState::BuildingForCoins);
        lot->_constructionObjectForGemsIcon = picture(MetaBuildingState::BuildingForGems);
        lot->_constructionObjectForAdIcon = picture(MetaBuildingState::BuildingForAd);
    }
}

}  // namespace zb
