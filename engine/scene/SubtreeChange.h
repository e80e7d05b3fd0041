#pragma once
#include <cstdint>

namespace zb {

/// What changed below a component that caches something about its subtree (a canvas's laid-out
/// widgets): where things sit or whether they are there, or only how they look.
enum class SubtreeChange : uint8_t {
    Layout,   ///< activity, hierarchy, components, rectangles, transforms, group alpha, touch switches
    Content,  ///< colour, sprite, fill, text: drawn differently, laid out the same
};

}  // namespace zb
