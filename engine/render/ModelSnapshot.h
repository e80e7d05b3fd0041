#pragma once
#include <span>

#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec3.h"
#include "engine/render/PixelImage.h"

namespace zb {

class Mesh;
class Transform;

/// One mesh of a model to draw into a snapshot: its matrix in the model's space and its surface.
struct SnapshotPart {
    const Mesh* mesh = nullptr;
    Mat4 model;
    Color color = Color::White();
    Color emission = Color::Black();
    bool unlit = false;
};

/// How a snapshot looks at its model: an orthographic view along `viewDirection`, fitted to the
/// model's bounds with `padding` (fraction of the side) around it, lit by one sun and ambient.
struct SnapshotView {
    Vec3 viewDirection{-0.55f, -0.5f, 0.67f};   ///< from the eye toward the model
    Vec3 lightDirection{-0.35f, -0.8f, 0.45f};  ///< the way the light travels
    Color ambient{0.55f, 0.57f, 0.63f, 1};
    float padding = 0.06f;
    int size = 128;       ///< pixels of the square picture
    int supersample = 3;  ///< samples per pixel side (edges are smoothed)
};

/// Draws models into pictures on the CPU, so a picture of a model exists whatever the renderer
/// is (a window, off-screen GL or none at all in tests). Uncovered pixels are transparent.
class ModelSnapshot {
public:
    /// The parts drawn as one model; an empty list or parts without triangles give a clear picture.
    static PixelImage Render(std::span<const SnapshotPart> parts, const SnapshotView& view = {});
    /// The parts of every active, enabled mesh renderer at or under `root`, placed relative to
    /// `root` and without its own scale (a model shrunk to nothing still has a picture).
    static void Collect(const Transform& root, std::vector<SnapshotPart>& out);
};

}  // namespace zb
