#pragma once
#include <cstdint>

namespace zb {

/// The stat an upgrade table describes.
enum class DataType : int32_t { HP = 0, ATTACK = 1, SPEED = 2 };

}  // namespace zb
