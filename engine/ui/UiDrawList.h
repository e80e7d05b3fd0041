#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"

namespace zb {

/// A CPU-side RGBA8 texture the UI draws from (font atlas, generated sprites). The renderer
/// uploads it again whenever `version` changes.
struct UiTexture {
    int id = 0;  ///< 0 is the built-in white texture
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    uint32_t version = 0;
};

struct UiVertex {
    float x, y;  ///< pixels, origin bottom-left of the screen
    float u, v;
    Color color;
};

/// Triangles sharing one texture and clip rectangle, in draw order.
struct UiBatch {
    int textureId = 0;
    float clipX = 0, clipY = 0, clipW = -1, clipH = -1;  ///< clipW < 0: no clipping
    std::vector<UiVertex> vertices;                        ///< three per triangle
};

/// What the UI layer hands the renderer each frame: batches drawn in order over the 3D scene.
struct UiDrawList {
    std::vector<UiBatch> batches;
    std::vector<const UiTexture*> textures;  ///< every texture a batch refers to
    void Clear() {
        batches.clear();
        textures.clear();
    }
};

}  // namespace zb
