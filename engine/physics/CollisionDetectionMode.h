#pragma once

namespace zb {

/// Discrete is right for bodies that move less than their own size per step. Continuous sweeps
/// the body between steps so small fast ones (coins, bullets) cannot pass through thin ground.
enum class CollisionDetectionMode { Discrete, Continuous };

}  // namespace zb
