/*
 * Builds coins, gems and keys, which differ only in component type, name, spin speed and model.
 * Each public builder passes those to Build, which makes the common root, with its body, two
 * colliders and item component, and then hands a child called "Model" to the caller's function.
 * Physics lives on the root and looks live on the child, so spinning or scaling the model leaves
 * the colliders alone.
 */
#include "src/gameplay/collectibles/CollectibleFactory.h"

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "src/gameplay/GameLayers.h"
#include "src/gameplay/collectibles/Coin.h"
#include "src/gameplay/collectibles/CollectibleLook.h"
#include "src/gameplay/collectibles/Gem.h"
#include "src/gameplay/collectibles/ItemSpinner.h"
#include "src/gameplay/collectibles/Key.h"
#include "src/gameplay/world/SceneryFactory.h"

namespace zb {

using SF = SceneryFactory;

// Item must have a `_rigidbody` member that accepts a Rigidbody pointer. The template's body is in
// this source file, so only code here can instantiate it. The callback captures by reference and
// therefore has to run before this call returns.
template <class Item>
GameObject& CollectibleFactory::Build(Scene& scene, Transform* parent, const char* name, float spinSpeed,
                                      const std::function<void(GameObject& model)>& buildModel) {
    return scene.Instantiate(
        name,
        [&](GameObject& root) {
            root.layer = GameLayers::Item;
            // Added first, because the item component below keeps a reference to this body.
            auto& body = root.AddComponent<Rigidbody>(RigidbodySettings{
                .mass = Mass,
                .drag = Drag,
                .constraints = RigidbodyConstraints::FreezeRotation,
                .collisionDetection = CollisionDetectionMode::Continuous,
            });
            root.AddComponent<SphereCollider>(BodyRadius, ColliderSettings{.friction = 0.8f});
            // Reaches 0.5 m further than the solid sphere: 0.8 against 0.3.
            root.AddComponent<SphereCollider>(TriggerRadius, ColliderSettings{.isTrigger = true});
            root.AddComponent<Item>()._rigidbody = &body;
            GameObject& model = SF::Empty(root, "Model");
            model.AddComponent<ItemSpinner>().degreesPerSecond = spinSpeed;
            // Runs last, so the caller's function can still adjust the model's own position or
            // scale.
            buildModel(model);
        },
        parent);
}

GameObject& CollectibleFactory::BuildCoin(Scene& scene, Transform* parent, const CollectibleLook& look) {
    return Build<Coin>(scene, parent, "Coin", 200.0f, [&](GameObject& model) {
        // On its edge, facing along z; the raised centre shows on both faces.
        SF::Model(model, "Face", PrimitiveType::Cylinder, look.gold, {}, {0.56f, 0.04f, 0.56f}, {90, 0, 0});
        // Thicker than the face, 0.055 against 0.04, so it stands out on both sides instead of
        // being buried in it.
        SF::Model(model, "Centre", PrimitiveType::Cylinder, look.goldRim, {}, {0.36f, 0.055f, 0.36f},
                  {90, 0, 0});
    });
}

GameObject& CollectibleFactory::BuildGem(Scene& scene, Transform* parent, const CollectibleLook& look) {
    return Build<Gem>(scene, parent, "Gem", 120.0f, [&](GameObject& model) {
        // Raised a little so the lower point stays above the ground.
        model.transform().localPosition = {0, 0.06f, 0};
        SF::Model(model, "Crown", PrimitiveType::Cone, look.gemLight, {}, {0.46f, 0.22f, 0.46f});
        // The same 0.46 width as the crown, turned upside down, and deeper: 0.36 against 0.22.
        SF::Model(model, "Pavilion", PrimitiveType::Cone, look.gem, {}, {0.46f, 0.36f, 0.46f}, {180, 0, 0});
    });
}

GameObject& CollectibleFactory::BuildKey(Scene& scene, Transform* parent, const CollectibleLook& look) {
    return Build<Key>(scene, parent, "Key", 150.0f, [&](GameObject& model) {
        // Along x in the vertical plane: the bow on the left, the bit hanging on the right; a
        // little larger than the others, as the rarest find.
        model.transform().localScale = {1.35f, 1.35f, 1.35f};
        SF::Model(model, "Bow", PrimitiveType::Cylinder, look.gold, {-0.3f, 0, 0}, {0.3f, 0.04f, 0.3f},
                  {90, 0, 0});
        // Shares the bow's centre but is thicker, 0.05 against 0.04, so the darker disc shows on
        // both sides.
        SF::Model(model, "Eye", PrimitiveType::Cylinder, look.goldRim, {-0.3f, 0, 0}, {0.13f, 0.05f, 0.13f},
                  {90, 0, 0});
        // Spans x from -0.175 to 0.375 before the model's scale is applied.
        SF::Model(model, "Shaft", PrimitiveType::Box, look.gold, {0.1f, 0, 0}, {0.55f, 0.07f, 0.07f});
        // Its top, at y = -0.08 + 0.06 = -0.02, lies inside the shaft, whose underside is at
        // -0.035, so no gap shows between them.
        SF::Model(model, "Tooth", PrimitiveType::Box, look.gold, {0.26f, -0.08f, 0}, {0.07f, 0.12f, 0.07f});
        SF::Model(model, "Tip", PrimitiveType::Box, look.gold, {0.34f, -0.06f, 0}, {0.07f, 0.09f, 0.07f});
    });
}

}  // namespace zb
