#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace zb {

/// The four enemy kinds. The kind picks the attack animation and, on its character, the attack
/// behaviour: Red melee, Purple the big enemy's slam, Pink the shooter, Green the bomb thrower.
enum class EnemyType : int32_t { Red = 0, Purple = 1, Pink = 2, Green = 3 };

inline constexpr int kEnemyTypeCount = 4;

/// "Red", "Purple", "Pink", "Green"; "?" for a value outside the four.
constexpr const char* ToString(EnemyType type) {
    switch (type) {
        case EnemyType::Red:
            return "Red";
        case EnemyType::Purple:
            return "Purple";
        case EnemyType::Pink:
            return "Pink";
        case EnemyType::Green:
            return "Green";
    }
    return "?";
}

/// The kind named `name` (as written by ToString); nullopt for any other text.
constexpr std::optional<EnemyType> EnemyTypeFromString(std::string_view name) {
    for (int i = 0; i < kEnemyTypeCount; ++i)
        if (name == ToString(static_cast<EnemyType>(i))) return static_cast<EnemyType>(i);
    return std::nullopt;
}

}  // namespace zb
