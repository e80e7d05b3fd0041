#pragma once
#include <cstdint>

namespace zb {

/// Saved as its number. `IAP` is never stored; every operation on it is refused.
enum class CurrencyType : int32_t { Soft = 0, Hard = 1, IAP = 2 };

}  // namespace zb
