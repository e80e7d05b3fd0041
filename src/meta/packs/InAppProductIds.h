#pragma once
#include <array>
#include <optional>
#include <string_view>

namespace zb {

/// The packs of the pack screen. A value's name is also the preference key of its claimed flag.
enum class InAppProductIds {
    removeads = 0,
    dailycoins = 1,
    allskins = 2,
    hypepack = 3,
    hellpack = 4,
    girlfriendpack = 5,
    goldenpack = 6,
    dailygems = 7,
};

inline constexpr std::array<std::string_view, 8> kInAppProductNames = {
    "removeads", "dailycoins",     "allskins",   "hypepack",
    "hellpack",  "girlfriendpack", "goldenpack", "dailygems"};

constexpr std::string_view ToString(InAppProductIds id) {
    return kInAppProductNames[static_cast<size_t>(id)];
}

/// The pack a name stands for; nothing for a name that is not a pack.
constexpr std::optional<InAppProductIds> ParseInAppProductId(std::string_view name) {
    for (size_t i = 0; i < kInAppProductNames.size(); ++i)
        if (kInAppProductNames[i] == name) return static_cast<InAppProductIds>(i);
    return std::nullopt;
}

}  // namespace zb
