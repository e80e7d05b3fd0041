#include "engine/render/BlobShadow.h"

#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"

namespace zb {

BlobShadowPlacement BlobShadow::Evaluate() const {
    Vec3 p = transform().position();
    float h = p.y - groundHeight;
    BlobShadowPlacement out;
    // Far below the surface (fallen off) or too high: no shadow.
    if (h < -0.5f || fadeHeight <= 0.0f || h >= fadeHeight) return out;
    float k = Mathf::Clamp01(h / fadeHeight);
    out.visible = true;
    // Lifted slightly so it does not fight the ground for depth.
    out.centre = {p.x, groundHeight + 0.02f, p.z};
    out.diameter = 2.0f * radius * (1.0f - 0.5f * k);
    out.alpha = Mathf::Clamp01(opacity) * (1.0f - k);
    return out;
}

}  // namespace zb
