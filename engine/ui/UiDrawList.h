#pragma once
#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"

namespace zb {

/// A CPU-side RGBA8 texture the UI draws from (font atlas, generated sprites). The renderer
/// uploads it again whenever `version` changes. Rows are stored top row first, and texture
/// coordinate v = 0 is the first row of `rgba` (u = 0 the first column).
struct UiTexture {
    int id = 0;  ///< 0 is the built-in white texture
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    uint32_t version = 0;

    /// A fresh texture id (never 0), unique for the run; owners of textures take theirs here.
    static int AllocateId() {
        static std::atomic<int> next{1};
        return next.fetch_add(1);
    }
};

struct UiVertex {
    float x, y;  ///< pixels, origin bottom-left of the screen
    float u, v;
    Color color;  ///< straight (not premultiplied) alpha; multiplies the texel
    bool operator==(const UiVertex&) const = default;
};

/// Triangles sharing one texture and clip rectangle, in draw order.
struct UiBatch {
    int textureId = 0;
    float clipX = 0, clipY = 0, clipW = -1, clipH = -1;  ///< clipW < 0: no clipping; pixels, bottom-left
    std::vector<UiVertex> vertices;                      ///< three per triangle
    bool operator==(const UiBatch&) const = default;
};

/// What the UI layer hands the renderer each frame: batches drawn in order over the 3D scene.
struct UiDrawList {
    std::vector<UiBatch> batches;
    std::vector<const UiTexture*> textures;  ///< every texture a batch refers to (id 0 excluded)
    void Clear() {
        batches.clear();
        textures.clear();
    }
    /// The texture with this id among `textures`, or nullptr (id 0 and unknown ids).
    const UiTexture* FindTexture(int id) const {
        for (const UiTexture* t : textures)
            if (t && t->id == id) return t;
        return nullptr;
    }
};

}  // namespace zb
