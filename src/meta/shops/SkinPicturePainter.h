#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/render/PixelImage.h"
#include "engine/render/PrimitiveType.h"

namespace zb {

/// Paints a small picture of a model made of primitives on the CPU (no graphics device, so it
/// works headless and gives the same pixels everywhere): a three-quarter view, lit from the
/// upper left, fitted into the square with a margin, on a transparent ground, edges smoothed by
/// drawing at twice the size.
class SkinPicturePainter {
public:
    struct Shape {
        PrimitiveType type = PrimitiveType::Box;
        Vec3 position{};
        Quat rotation = Quat::Identity();
        Vec3 scale{1, 1, 1};  ///< of the generated mesh
        Color color = Color::White();
    };

    /// `view` turns the model before the fixed camera looks at it. An empty model paints nothing.
    static PixelImage Paint(const std::vector<Shape>& shapes, int size, const Quat& view);
};

}  // namespace zb
