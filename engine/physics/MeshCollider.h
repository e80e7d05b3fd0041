#pragma once
#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace zb {

/// A static triangle mesh for ground. On a dynamic body it is refused (logged) and left out of
/// the body's shape.
class MeshCollider : public Collider {
public:
    MeshCollider(std::vector<Vec3> vertices, std::vector<uint32_t> indices, ColliderSettings settings = {});

    const std::vector<Vec3>& vertices() const { return _vertices; }
    const std::vector<uint32_t>& indices() const { return _indices; }
    /// Three indices per triangle.
    void SetMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices);
    ColliderShape shape() const override;

private:
    std::vector<Vec3> _vertices;
    std::vector<uint32_t> _indices;
};

}  // namespace zb
