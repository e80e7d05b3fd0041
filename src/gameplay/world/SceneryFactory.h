#pragma once
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/render/PrimitiveType.h"

namespace zb {

class GameObject;
class Material;
class MeshRenderer;
class Transform;

/// Small helpers the level and environment builders share: a named object under a parent and a
/// generated primitive model with a material.
class SceneryFactory {
public:
    /// An empty object at a local position.
    static GameObject& Empty(GameObject& parent, const std::string& name, const Vec3& localPosition = {});
    /// A primitive model (PrimitiveType's sizes) at a local pose.
    static MeshRenderer& Model(GameObject& parent, const std::string& name, PrimitiveType type,
                               std::shared_ptr<Material> material, const Vec3& localPosition,
                               const Vec3& localScale = Vec3::One(), const Vec3& localEuler = {});
    /// A lit opaque material of one colour.
    static std::shared_ptr<Material> Lit(const Color& color, const std::string& name);
};

}  // namespace zb
