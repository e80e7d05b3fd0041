#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace zb {

/// One mesh vertex: object-space position and normal (metres, unit), texture coordinate.
struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

/// Triangle geometry shared by renderers. Winding: seen from outside, a triangle's edges
/// (b − a) × (c − a) point along its outward normal. Each mesh has a unique id (batching key and
/// GPU cache key); bump `version` after editing the arrays so the GPU copy is refreshed.
class Mesh {
public:
    explicit Mesh(std::string name = "Mesh");
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    std::string name;
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  ///< three per triangle
    uint32_t version = 0;

    uint32_t id() const { return _id; }
    size_t triangleCount() const { return indices.size() / 3; }
    /// Axis-aligned bounds of the vertices in object space (zero when empty).
    Vec3 boundsMin() const;
    Vec3 boundsMax() const;

private:
    uint32_t _id;
};

}  // namespace zb
