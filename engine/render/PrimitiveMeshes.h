#pragma once
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveType.h"

namespace zb {

/// Builds the primitive meshes. `Get` hands out one shared, never-changing instance per type so
/// renderers of the same primitive batch together.
class PrimitiveMeshes {
public:
    /// The shared mesh of a type (built on first use; thread-safe).
    static std::shared_ptr<const Mesh> Get(PrimitiveType type);
    /// A fresh mesh of a type that the caller may edit.
    static Mesh Create(PrimitiveType type);

    static Mesh Box();
    /// UV sphere of `segments` around and `rings` from pole to pole.
    static Mesh Sphere(int segments = 20, int rings = 14);
    static Mesh Capsule(int segments = 16, int capRings = 5);
    static Mesh Cylinder(int segments = 20);
    static Mesh Cone(int segments = 24);
    static Mesh Plane(int cells = 1);
    static Mesh Quad();
};

}  // namespace zb
