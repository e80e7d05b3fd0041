#pragma once
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "src/gameplay/player/skins/SkinModels.h"

namespace zb {

class GameObject;
class Material;
class PlayerSkinController;
class Scene;
class Transform;

/// Where a body wears its skins: one mount per limb (by limb name), the hand holding the weapon
/// and the top of the head. A missing mount leaves that part undressed.
struct SkinMounts {
    struct Limb {
        std::string name;
        Transform* mount = nullptr;
    };
    std::vector<Limb> limbs;
    Transform* weapon = nullptr;
    Transform* hat = nullptr;

    Transform* FindLimb(const std::string& limbName) const;
};

/// Builds every skin model of the hero, switched off, onto its bodies (the physical one and the
/// animated one), makes a material per material skin, and hands them all to the skin
/// controller, so wearing a skin is switching models on. Plain colours are shared between
/// pieces so the models batch.
class SkinWardrobe {
public:
    explicit SkinWardrobe(Scene& scene) : _scene(scene) {}

    /// `bodies` are dressed in order; `effects` holds the weapons' kill bursts.
    void Dress(const SkinModels& models, const std::vector<SkinMounts>& bodies, Transform& effects,
               PlayerSkinController& skins);

    /// A model under `parent`, switched off: one child object per piece. Pieces painted with the
    /// skin get the SkinSurface marker and `skinMaterial`.
    GameObject& BuildModel(Transform& parent, const std::string& name, const SkinModels::Model& model,
                           const std::shared_ptr<Material>& skinMaterial);

    /// The material of a material skin (its pattern drawn into a texture).
    static std::shared_ptr<Material> MakeMaterial(const SkinModels::MaterialLook& look);

private:
    std::shared_ptr<Material> Paint(const Color& color, const Color& emission);
    GameObject& KillingEffect(Transform& parent, const SkinModels::Weapon& weapon);

    Scene& _scene;
    std::map<std::tuple<float, float, float, float, float, float, float>, std::shared_ptr<Material>> _paints;
};

}  // namespace zb
