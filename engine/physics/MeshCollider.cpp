/*
 * Owns a triangle mesh and lends it out through shape().
 */
#include "engine/physics/MeshCollider.h"

namespace zb {

MeshCollider::MeshCollider(std::vector<Vec3> vertices, std::vector<uint32_t> indices,
                           ColliderSettings settings)
    : Collider(settings), _vertices(std::move(vertices)), _indices(std::move(indices)) {}

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices) {
    _vertices = std::move(vertices);
    _indices = std::move(indices);
    ShapeChanged();
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    // The shape points at this collider's own vectors instead of copying them, so it must not
    // outlive the collider, and SetMesh changes what it shows.
    s.vertices = &_vertices;
    s.indices = &_indices;
    return s;
}

}  // namespace zb
