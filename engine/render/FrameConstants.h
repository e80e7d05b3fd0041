#pragma once
#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec3.h"

namespace zb {

/// A directional light as the shaders take it: the direction the light travels, colour × intensity.
struct DirectionalLightData {
    Vec3 direction{0, -1, 0};
    Color color{1, 1, 1, 1};
};

/// Everything a backend needs to know about the frame before the first draw.
struct FrameConstants {
    static constexpr int kMaxLights = 2;

    int viewportWidth = 1;
    int viewportHeight = 1;
    Color clearColor{0, 0, 0, 1};
    Mat4 view{};
    Mat4 projection{};
    Mat4 viewProjection{};
    Vec3 cameraPosition{};
    Vec3 cameraRight{1, 0, 0};
    Vec3 cameraUp{0, 1, 0};
    Vec3 cameraForward{0, 0, 1};
    float tanHalfFovY = 0.577f;
    float aspect = 1;
    Color ambient{0.4f, 0.4f, 0.4f, 1};
    DirectionalLightData lights[kMaxLights]{};
    int lightCount = 0;
    bool fog = false;
    Color fogColor{};
    float fogStart = 0, fogEnd = 1;
};

}  // namespace zb
