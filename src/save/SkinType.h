#pragma once
#include <cstdint>

namespace zb {

/// The four skin slots; saved as its number.
enum class SkinType : int32_t { Weapon = 0, BodyForm = 1, Hat = 2, Material = 3 };

inline constexpr int kSkinTypeCount = 4;

}  // namespace zb
