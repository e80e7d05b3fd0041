#include "src/gameplay/collectibles/CrateLook.h"

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "src/gameplay/world/SceneryFactory.h"
#include "src/gameplay/world/TexturePatterns.h"

namespace zb {
namespace {

// One picture for every crate of the run: it never changes, so levels can share it.
const std::shared_ptr<Texture>& PlankTexture() {
    static const std::shared_ptr<Texture> planks = [] {
        auto t = std::make_shared<Texture>(64, 64, "CratePlanks");
        TexturePatterns::Planks(*t, 4, {0.82f, 0.82f, 0.82f}, {1, 1, 1}, {0.5f, 0.5f, 0.5f}, 5);
        return t;
    }();
    return planks;
}

}  // namespace

CrateLook& CrateLook::For(GameObject& stage) {
    Transform* parent = stage.transform().parent();
    GameObject& owner = parent ? parent->gameObject() : stage;
    if (CrateLook* look = owner.GetComponent<CrateLook>()) return *look;
    auto& look = owner.AddComponent<CrateLook>();
    look.planks = SceneryFactory::Lit({0.78f, 0.55f, 0.3f}, "CratePlanks");
    // Boards, so a crate reads as wood; the grey picture leaves the colour to the material.
    look.planks->mainTexture = PlankTexture();
    look.frame = SceneryFactory::Lit({0.46f, 0.3f, 0.15f}, "CrateFrame");
    return look;
}

}  // namespace zb
