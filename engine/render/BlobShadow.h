#pragma once
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

namespace zb {

/// Where and how strongly a blob shadow is drawn this frame.
struct BlobShadowPlacement {
    bool visible = false;
    Vec3 centre{};  ///< on the ground, world space
    float diameter = 0;
    float alpha = 0;
};

/// A soft dark disc on the ground under a character, cheaper than real shadows. It sits at
/// `groundHeight` below the object and shrinks and fades as the object rises above it.
class BlobShadow : public Component {
public:
    float radius = 0.6f;        ///< metres, when the object stands on the ground
    float opacity = 0.45f;      ///< darkness at ground contact, 0..1
    float groundHeight = 0.0f;  ///< world Y of the surface below (game code may ray-cast it)
    float fadeHeight = 4.0f;    ///< metres above the ground at which the blob has gone

    /// Placement for the object's current position.
    BlobShadowPlacement Evaluate() const;
};

}  // namespace zb
