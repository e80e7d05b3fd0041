#pragma once
#include <cstdint>

namespace zb {

/// Saved as its number. `Use`: worn, one per skin type.
enum class SkinState : int32_t { Lock = 0, Unlock = 1, Use = 2 };

}  // namespace zb
