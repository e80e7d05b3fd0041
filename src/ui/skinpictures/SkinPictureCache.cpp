/*
 * Turns a skin, given as type and id, into an atlas sprite. Picture finds the cache component in
 * the world or creates it in the given scene, then hands over to Get. Get answers from _made when
 * it can; otherwise it has the model data read, gathers the skin's pieces as shapes, has
 * SkinPicturePainter draw them and adds the pixels to the atlas. Models and limb positions are
 * read on the first miss and shared by later pictures.
 */
#include "src/ui/skinpictures/SkinPictureCache.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetLoader.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "src/gameplay/player/skins/SkinModels.h"
#include "src/ui/skinpictures/SkinPicturePainter.h"

namespace zb {
namespace {

using Shape = SkinPicturePainter::Shape;

// The generated meshes' own extents (capsules and cylinders are 2 m tall), as the hero's skins use them.
Vec3 MeshExtent(PrimitiveType shape) {
    return shape == PrimitiveType::Capsule || shape == PrimitiveType::Cylinder ? Vec3{1, 2, 1}
                                                                               : Vec3{1, 1, 1};
}

void AddModel(std::vector<Shape>& out, const SkinModels::Model& model, const Vec3& at, const Color& skin) {
    for (const SkinModels::Piece& p : model.pieces) {
        const Vec3 base = MeshExtent(p.shape);
        // The axis acts first: the mesh's up direction is turned onto it, then the Euler rotation
        // turns the result. Sizes become scales by dividing by the mesh extent, so a capsule 1 m
        // high gets a y scale of 0.5.
        out.push_back({p.shape,
                       at + p.position,
                       Quat::Euler(p.rotation) * Quat::FromToRotation(Vec3::Up(), p.axis),
                       {p.size.x / base.x, p.size.y / base.y, p.size.z / base.z},
                       p.skin ? skin
                              : Color{std::min(1.0f, p.color.r + p.emission.r),
                                      std::min(1.0f, p.color.g + p.emission.g),
                                      std::min(1.0f, p.color.b + p.emission.b), 1}});
    }
}

}  // namespace

SkinPictureCache::SkinPictureCache() = default;
SkinPictureCache::~SkinPictureCache() = default;

SkinPictureCache* SkinPictureCache::Of(World& world) {
    return world.FindObjectOfType<SkinPictureCache>(true);
}

Sprite SkinPictureCache::Picture(Scene& scene, SkinType type, int id) {
    SkinPictureCache* cache = Of(scene.world());
    if (!cache) cache = &scene.CreateGameObject("SkinPictures").AddComponent<SkinPictureCache>();
    return cache->Get(type, id);
}

bool SkinPictureCache::LoadModels() {
    if (_loaded) return !_failed;
    // Set before the first step that can fail, so a failed load is not tried again; later calls
    // return false through _failed.
    _loaded = true;
    auto* assets = world().services().TryResolve<AssetLoader>();
    if (!assets) return !(_failed = true);
    LoadResult<SkinModels> models = SkinModels::Load(assets->dataDir() / "skins");
    if (!models.ok()) {
        Log::Error(models.error + "; skins keep their plain pictures");
        return !(_failed = true);
    }
    _models = std::make_unique<SkinModels>(std::move(*models.value));
    // Where each limb sits on the standing body, from the character's own layout.
    const auto file = assets->dataDir() / "characters" / "Humanoid.json";
    std::ifstream in(file);
    // Parsing without exceptions turns a missing or malformed file into a value that is not an
    // object, which leads to the error below. The load still succeeds, because the models can be
    // drawn without limb positions.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_object() && doc["limbs"].is_array())
        for (const auto& limb : doc["limbs"]) {
            if (!limb.is_object() || !limb["name"].is_string()) continue;
            Vec3 at{};
            if (const auto& pos = limb["position"]; pos.is_array() && pos.size() == 3 && pos[0].is_number() &&
                                                    pos[1].is_number() && pos[2].is_number())
                at = {pos[0].get<float>(), pos[1].get<float>(), pos[2].get<float>()};
            const std::string parent = limb.value("parent", "");
            // Positions are relative to the parent, so a parent has to be listed before its
            // children: with the parent at height 1 and the child at 0.5, 1.5 is stored.
            if (auto it = _limbs.find(parent); it != _limbs.end()) at = at + it->second;
            _limbs[limb["name"].get<std::string>()] = at;
        }
    else
        Log::Error(file.string() + ": field \"limbs\" is missing; body pictures stack their parts");
    return true;
}

Sprite SkinPictureCache::Get(SkinType type, int id) {
    const std::pair<int, int> key{static_cast<int>(type), id};
    if (auto it = _made.find(key); it != _made.end()) return it->second;
    if (!LoadModels()) return {};
    const SkinModels& m = *_models;
    const SkinModels::MaterialLook* plain = m.FindMaterial(0);
    // Skin pieces take the colour of material 0, except in the Material case, which passes the
    // colour of the material being shown.
    const Color body = plain ? plain->color : Color{0.3f, 0.55f, 0.95f, 1};
    auto dressBody = [&](const SkinModels::BodyForm& form, const Color& skin, std::vector<Shape>& out) {
        for (const auto* list : {&form.limbs, &form.extras})
            for (const SkinModels::LimbModel& limb : *list) {
                auto at = _limbs.find(limb.limb);
                AddModel(out, limb.model, at != _limbs.end() ? at->second : Vec3{}, skin);
            }
    };
    std::vector<Shape> shapes;
    Quat view = Quat::Euler(12, -28, 0);
    switch (type) {
        case SkinType::Weapon:
            if (const auto* w = m.FindWeapon(id)) AddModel(shapes, w->model, {}, body);
            // Blade up and leaning right, the way a shop shows a weapon.
            view = view * Quat::Euler(0, 0, -35) * Quat::Euler(-90, 0, 0);
            break;
        case SkinType::BodyForm:
            if (const auto* f = m.FindBodyForm(id)) dressBody(*f, body, shapes);
            break;
        case SkinType::Hat:
            if (const auto* h = m.FindHat(id)) AddModel(shapes, h->model, {}, body);
            break;
        case SkinType::Material:
            // A material has no shape of its own, so it is shown on the first body form; without
            // one the sprite stays empty.
            if (const auto* look = m.FindMaterial(id); look && !m.bodyForms.empty()) {
                const Color c{std::min(1.0f, look->color.r + look->emission.r),
                              std::min(1.0f, look->color.g + look->emission.g),
                              std::min(1.0f, look->color.b + look->emission.b), 1};
                dressBody(m.bodyForms.front(), c, shapes);
            }
            break;
    }
    Sprite sprite;
    if (!shapes.empty()) {
        const PixelImage picture = SkinPicturePainter::Paint(shapes, PictureSize, view);
        sprite = _atlas.Add("skin_" + std::to_string(key.first) + "_" + std::to_string(id), PictureSize,
                            PictureSize, picture.rgba());
    }
    // An empty sprite is kept too, so an unknown id is not looked up again.
    _made[key] = sprite;
    return sprite;
}

}  // namespace zb
