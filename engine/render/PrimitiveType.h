#pragma once

namespace zb {

/// Generated meshes, sized as level data expects: box 1 m cube; sphere 1 m across; capsule and
/// cylinder 2 m tall and 1 m across along Y; cone 1 m tall with a 1 m base on Y = 0; plane 10 × 10 m
/// in XZ facing +Y; quad 1 × 1 m in XY facing −Z (toward a camera looking down +Z). All but the
/// cone are centred on the origin.
enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Cone, Plane, Quad, Count };

}  // namespace zb
