#pragma once

namespace zb {

/// How Rigidbody::AddForce / AddTorque interpret their vector.
enum class ForceMode {
    Force,           ///< N (or N·m), applied over the next physics step; mass-dependent
    Acceleration,    ///< m/s² (or rad/s²), applied over the next step; ignores mass
    Impulse,         ///< N·s (or N·m·s), applied at once; mass-dependent
    VelocityChange,  ///< m/s (or rad/s), applied at once; ignores mass
};

}  // namespace zb
