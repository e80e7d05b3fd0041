#include "src/gameplay/collectibles/CrateLook.h"

#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "src/gameplay/world/SceneryFactory.h"

namespace zb {

CrateLook& CrateLook::For(GameObject& stage) {
    Transform* parent = stage.transform().parent();
    GameObject& owner = parent ? parent->gameObject() : stage;
    if (CrateLook* look = owner.GetComponent<CrateLook>()) return *look;
    auto& look = owner.AddComponent<CrateLook>();
    look.planks = SceneryFactory::Lit({0.78f, 0.55f, 0.3f}, "CratePlanks");
    look.frame = SceneryFactory::Lit({0.46f, 0.3f, 0.15f}, "CrateFrame");
    return look;
}

}  // namespace zb
