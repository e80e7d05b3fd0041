#pragma once
#include <cstdint>

namespace zb {

/// The four skin slots; saved as its number.
enum class SkinType : int32_t { Weapon = 0, BodyForm = 1, Hat = 2, Material = 3 };

inline constexpr int kSkinTypeCount = 4;

/// The name of a skin type, as statistics events and messages carry it.
constexpr const char* SkinTypeName(SkinType type) {
    switch (type) {
        case SkinType::Weapon:
            return "Weapon";
        case SkinType::BodyForm:
            return "BodyForm";
        case SkinType::Hat:
            return "Hat";
        case SkinType::Material:
            return "Material";
    }
    return "Weapon";
}

}  // namespace zb
