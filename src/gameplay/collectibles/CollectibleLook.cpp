/*
 * Creates the four item materials, each a lit base colour plus a weaker emission of similar hue.
 * Copies of the struct copy shared pointers, so items draw with the same materials as long as they
 * are built from one look.
 */
#include "src/gameplay/collectibles/CollectibleLook.h"

#include "engine/render/Material.h"
#include "src/gameplay/world/SceneryFactory.h"

namespace zb {

CollectibleLook CollectibleLook::Create() {
    CollectibleLook look;
    look.gold = SceneryFactory::Lit({1.0f, 0.78f, 0.16f}, "ItemGold");
    // Emission does not depend on the lights, so the shaded side keeps some gold.
    look.gold->emission = {0.32f, 0.22f, 0.02f};
    look.goldRim = SceneryFactory::Lit({0.93f, 0.62f, 0.08f}, "ItemGoldRim");
    look.goldRim->emission = {0.25f, 0.15f, 0.0f};
    look.gem = SceneryFactory::Lit({0.12f, 0.82f, 0.95f}, "ItemGem");
    look.gem->emission = {0.04f, 0.26f, 0.32f};
    look.gemLight = SceneryFactory::Lit({0.55f, 0.96f, 1.0f}, "ItemGemLight");
    look.gemLight->emission = {0.1f, 0.34f, 0.4f};
    return look;
}

}  // namespace zb
