#pragma once
#include "engine/math/Vec2.h"
#include "engine/ui/UiDrawList.h"

namespace zb {

/// A region of a UI texture. (u0, v0) is its top-left corner and (u1, v1) its bottom-right, with
/// v = 0 at the texture's first row. Borders (pixels of the region) mark the corners a sliced
/// image keeps unstretched.
struct Sprite {
    const UiTexture* texture = nullptr;  ///< nullptr: the renderer's white texture
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    Vec2 size{};  ///< pixels of the region
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;

    bool valid() const { return texture != nullptr; }
    int textureId() const { return texture ? texture->id : 0; }
    bool operator==(const Sprite&) const = default;
    bool hasBorder() const { return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0; }
};

}  // namespace zb
