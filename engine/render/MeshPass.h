#pragma once

namespace zb {

/// Which way a mesh batch is drawn.
enum class MeshPass {
    Opaque,       ///< depth-tested and written, no blending
    Transparent,  ///< blended by the material's blend mode, depth-tested, not written
    Outline,      ///< inverted hull: back faces pushed out along normals in the instance colour
};

}  // namespace zb
