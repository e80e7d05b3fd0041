#pragma once

namespace zb {

/// How the number formatter rounds the shown value.
enum class RoundingType { Default = 0, Up = 1, Down = 2 };

}  // namespace zb
