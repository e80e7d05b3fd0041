/*
 * Handles mesh identity and bounds: construction and copying take a new id from an atomic counter,
 * while assignment keeps the target's.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>

namespace zb {
namespace {
std::atomic<uint32_t> g_nextMeshId{1};
}

Mesh::Mesh(std::string n) : name(std::move(n)), _id(g_nextMeshId++) {}

// A copy is a different mesh to the GPU cache and to batching.
Mesh::Mesh(const Mesh& o)
    : name(o.name), vertices(o.vertices), indices(o.indices), version(o.version), _id(g_nextMeshId++) {}

// The id stays and the target's own version moves on, so a GPU copy cached under that id is
// refreshed.
Mesh& Mesh::operator=(const Mesh& o) {
    name = o.name;
    vertices = o.vertices;
    indices = o.indices;
    ++version;
    return *this;
}

Vec3 Mesh::boundsMin() const {
    if (vertices.empty()) return {};
    // Seeding from a vertex, not zero, keeps the origin out of the box.
    Vec3 m = vertices[0].position;
    for (auto& v : vertices)
        m = {std::min(m.x, v.position.x), std::min(m.y, v.position.y), std::min(m.z, v.position.z)};
    return m;
}

Vec3 Mesh::boundsMax() const {
    if (vertices.empty()) return {};
    Vec3 m = vertices[0].position;
    for (auto& v : vertices)
        m = {std::max(m.x, v.position.x), std::max(m.y, v.position.y), std::max(m.z, v.position.z)};
    return m;
}

}  // namespace zb
