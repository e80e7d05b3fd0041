#pragma once

namespace zb {

/// Freedom of one joint axis.
enum class JointMotion { Locked, Limited, Free };

}  // namespace zb
