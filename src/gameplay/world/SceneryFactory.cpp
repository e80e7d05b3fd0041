/*
 * Creates objects under a parent, in the parent's own scene, and sets their local transform. Model
 * builds on Empty, then adds the scale, the rotation and the renderer.
 */
#include "src/gameplay/world/SceneryFactory.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace zb {

GameObject& SceneryFactory::Empty(GameObject& parent, const std::string& name, const Vec3& localPosition) {
    GameObject& go = parent.scene().CreateGameObject(name, &parent.transform());
    // Only the position is set here; rotation and scale stay as CreateGameObject left them.
    go.transform().localPosition = localPosition;
    return go;
}

MeshRenderer& SceneryFactory::Model(GameObject& parent, const std::string& name, PrimitiveType type,
                                    std::shared_ptr<Material> material, const Vec3& localPosition,
                                    const Vec3& localScale, const Vec3& localEuler) {
    GameObject& go = Empty(parent, name, localPosition);
    go.transform().localScale = localScale;
    go.transform().SetLocalEulerAngles(localEuler);
    // The material was taken by value, so moving it hands over this share without another
    // reference count change.
    return go.AddComponent<MeshRenderer>(type, std::move(material));
}

std::shared_ptr<Material> SceneryFactory::Lit(const Color& color, const std::string& name) {
    return Material::Lit(color, name);
}

}  // namespace zb
