/*
 * Turns skin data into scene objects and materials and files them in the skin controller's lists.
 * Dress makes the materials first, because the models built after them need one to wear, then goes
 * through weapons, body forms and hats and builds a model on each body that has the mount. Accent
 * colours go through the _paints cache, which lives as long as the wardrobe, so separate
 * BuildModel calls share them. Dress appends to the controller's lists without clearing them, so a
 * second call on the same controller adds everything again.
 */
#include "src/gameplay/player/skins/SkinWardrobe.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "src/gameplay/player/skins/PlayerSkinController.h"
#include "src/gameplay/player/skins/SkinSurface.h"

namespace zb {
namespace {

// The generated meshes' own extents (capsules and cylinders are 2 m tall).
Vec3 BaseSize(PrimitiveType shape) {
    // BuildModel divides a piece's size in metres by these extents, so a wrong value here would
    // stretch every piece of that shape.
    switch (shape) {
        case PrimitiveType::Capsule:
        case PrimitiveType::Cylinder:
            return {1, 2, 1};
        default:
            return {1, 1, 1};
    }
}

}  // namespace

// A linear search in which the first of two equal names wins. Dress takes nullptr to mean that
// this body goes without the limb.
Transform* SkinMounts::FindLimb(const std::string& limbName) const {
    for (const Limb& l : limbs)
        if (l.name == limbName) return l.mount;
    return nullptr;
}

std::shared_ptr<Material> SkinWardrobe::MakeMaterial(const SkinModels::MaterialLook& look) {
    auto m = Material::Lit(look.color, "Skin_" + look.name);
    m->emission = look.emission;
    // A pattern carries both colours itself; the tint then stays white.
    switch (look.pattern.kind) {
        case SkinModels::Pattern::Kind::Checker:
            m->mainTexture = Texture::Checker(64, look.pattern.cells, look.color, look.pattern.color);
            m->color = Color::White();
            break;
        case SkinModels::Pattern::Kind::Noise:
            // The seed comes from the id, so a look gets the same noise on each load: id 2 gives 2
            // * 7919 + 1 = 15839. The cast makes the arithmetic unsigned, so large ids wrap
            // instead of overflowing.
            m->mainTexture = Texture::Noise(64, look.pattern.cells, look.color, look.pattern.color,
                                            static_cast<uint32_t>(look.id) * 7919u + 1u);
            m->color = Color::White();
            break;
        case SkinModels::Pattern::Kind::None:
            break;
    }
    return m;
}

std::shared_ptr<Material> SkinWardrobe::Paint(const Color& c, const Color& e) {
    // A new key gets an empty pointer, which is filled in place through the reference. Keys
    // compare the exact floats, so colours that differ in the last bit get separate materials.
    auto& slot = _paints[{c.r, c.g, c.b, c.a, e.r, e.g, e.b}];
    if (!slot) {
        slot = Material::Lit(c, "SkinAccent");
        slot->emission = e;
    }
    return slot;
}

GameObject& SkinWardrobe::BuildModel(Transform& parent, const std::string& name,
                                     const SkinModels::Model& model,
                                     const std::shared_ptr<Material>& skinMaterial) {
    GameObject& root = _scene.CreateGameObject(name, &parent);
    // The layer comes from the mount and is passed on to the pieces, so a model is treated like
    // the body part it sits on.
    root.layer = parent.gameObject().layer;
    for (size_t i = 0; i < model.pieces.size(); ++i) {
        const SkinModels::Piece& p = model.pieces[i];
        GameObject& go = _scene.CreateGameObject(name + "_" + std::to_string(i), &root.transform());
        go.layer = root.layer;
        Transform& t = go.transform();
        t.localPosition = p.position;
        // The right-hand factor acts first: Y is turned onto `axis`, then `rotation` is applied.
        // With axis {0, 0, 1} and no rotation the piece's length lies along the model's Z.
        t.localRotation = Quat::Euler(p.rotation) * Quat::FromToRotation(Vec3::Up(), p.axis);
        const Vec3 base = BaseSize(p.shape);
        // A cylinder of size {0.1, 0.6, 0.1} is divided by {1, 2, 1} and gets the scale {0.1, 0.3,
        // 0.1}.
        t.localScale = {p.size.x / base.x, p.size.y / base.y, p.size.z / base.z};
        if (p.skin) {
            go.AddComponent<MeshRenderer>(p.shape, skinMaterial);
            go.AddComponent<SkinSurface>();
        } else {
            go.AddComponent<MeshRenderer>(p.shape, Paint(p.color, p.emission));
        }
    }
    // Switched off last and at the root, so one switch there shows or hides all the pieces.
    root.SetActive(false);
    return root;
}

// Unlike the models, the effect object is not switched off; it stays silent because playOnAwake is
// false. There is one per weapon, shared by all bodies.
GameObject& SkinWardrobe::KillingEffect(Transform& parent, const SkinModels::Weapon& weapon) {
    GameObject& go = _scene.CreateGameObject("KillFx_" + weapon.name, &parent);
    ParticleSystemSettings s;
    s.duration = 0.5f;
    s.playOnAwake = false;
    s.startLifetime = {0.35f, 0.7f};
    s.startSpeed = {2.5f, 6.0f};
    s.startSize = {0.08f, 0.18f};
    s.startColor = weapon.effectColor;
    s.gravityModifier = 0.6f;
    s.drag = 1.5f;
    // One burst of 36 fits under the cap of 64 particles; two overlapping ones would want 72.
    s.bursts = {ParticleBurst{.time = 0.0f, .count = 36}};
    s.shape = ParticleShape::Sphere;
    s.shapeRadius = 0.2f;
    s.sizeOverLifetimeEnd = 0.2f;
    s.maxParticles = 64;
    go.AddComponent<ParticleSystem>(s);
    return go;
}

void SkinWardrobe::Dress(const SkinModels& models, const std::vector<SkinMounts>& bodies, Transform& effects,
                         PlayerSkinController& skins) {
    // The data's order is kept, so the first look in the file is also the one the bodies start in.
    for (const SkinModels::MaterialLook& look : models.materials)
        skins._materialDatas.push_back({MakeMaterial(look), look.id});
    // Until the skin controller paints them, bodies wear the first material.
    std::shared_ptr<Material> skin = skins._materialDatas.empty() ? Material::Lit(Color::White(), "Skin")
                                                                  : skins._materialDatas.front().Material;

    // A body without a weapon mount adds no entry, so an index into Models is not a body index.
    for (const SkinModels::Weapon& w : models.weapons) {
        WeaponData data;
        data.id = w.id;
        for (const SkinMounts& body : bodies)
            if (body.weapon)
                data.Models.push_back(&BuildModel(*body.weapon, "Weapon_" + w.name, w.model, skin));
        data._killingEffect = &KillingEffect(effects, w);
        skins._weaponDatas.push_back(std::move(data));
    }
    // The limb models of all bodies end up in one flat list: two bodies with six matching limbs
    // each give twelve entries. Extras go to HatModels instead, which keeps them apart from the
    // body itself.
    for (const SkinModels::BodyForm& f : models.bodyForms) {
        BodyFormData data;
        data.id = f.id;
        for (const SkinMounts& body : bodies) {
            for (const SkinModels::LimbModel& limb : f.limbs)
                if (Transform* mount = body.FindLimb(limb.limb))
                    data.BodyFormModels.push_back(
                        &BuildModel(*mount, "Form_" + f.name + "_" + limb.limb, limb.model, skin));
            for (const SkinModels::LimbModel& extra : f.extras)
                if (Transform* mount = body.FindLimb(extra.limb))
                    data.HatModels.push_back(
                        &BuildModel(*mount, "FormExtra_" + f.name + "_" + extra.limb, extra.model, skin));
        }
        skins._bodyFormDatas.push_back(std::move(data));
    }
    for (const SkinModels::Hat& h : models.hats) {
        HatData data;
        data.id = h.id;
        for (const SkinMounts& body : bodies)
            if (body.hat) data.Models.push_back(&BuildModel(*body.hat, "Hat_" + h.name, h.model, skin));
        skins._hatDatas.push_back(std::move(data));
    }
}

}  // namespace zb
