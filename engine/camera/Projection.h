#pragma once

namespace zb {

/// How a camera maps view space to the screen.
enum class Projection { Perspective, Orthographic };

}  // namespace zb
