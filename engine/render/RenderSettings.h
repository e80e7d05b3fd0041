#pragma once
#include <memory>

#include "engine/math/Color.h"
#include "engine/render/SkyMaterial.h"

namespace zb {

/// The environment's lighting, held by the renderer; environments replace the sky.
struct RenderSettings {
    std::shared_ptr<const SkyMaterial> sky;  ///< nullptr: cameras clear to their background colour
    Color ambientLight{0.42f, 0.45f, 0.52f, 1.0f};
    bool fog = false;
    Color fogColor{0.8f, 0.88f, 1.0f, 1.0f};
    float fogStart = 40.0f;  ///< metres from the camera
    float fogEnd = 150.0f;
};

}  // namespace zb
