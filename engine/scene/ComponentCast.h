#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/scene/Component.h"

namespace zb {

/// `dynamic_cast<T*>` of a component, answered from a table per T indexed by the component's
/// concrete type: whether the cast succeeds, and by which pointer offset, depends on that type
/// alone. The RTTI walk, with its type-name comparisons, was the bulk of every type look-up.
template <class T>
class ComponentCast {
public:
    static T* From(Component& c) {
        const uint32_t type = c.concreteType();
        if (type < kTypes) {
            if (_known[type] == kFails) return nullptr;
            if (_known[type] == kCasts)
                return reinterpret_cast<T*>(reinterpret_cast<char*>(&c) + _offsets[type]);
        }
        return Learn(c, type);
    }

private:
    // Fixed tables, so a first look-up in the middle of play allocates nothing; the game has a
    // few hundred component types at most, and any beyond are cast each time.
    static constexpr uint32_t kTypes = 1024;
    static constexpr uint8_t kUnknown = 0, kCasts = 1, kFails = 2;

    static T* Learn(Component& c, uint32_t type) {
        T* t = dynamic_cast<T*>(&c);
        // A component being torn down no longer shows its concrete type, so its answer is not
        // kept; nor is that of one added without a type number.
        if (type == 0 || type >= kTypes || c.IsDestroyed()) return t;
        if (t) _offsets[type] = reinterpret_cast<char*>(t) - reinterpret_cast<char*>(&c);
        _known[type] = t ? kCasts : kFails;
        return t;
    }

    static inline std::ptrdiff_t _offsets[kTypes] = {};
    static inline uint8_t _known[kTypes] = {};
};

namespace detail {
uint32_t NewComponentType();
}  // namespace detail

/// The number of concrete component type T (1, 2, ... in order of first use).
template <class T>
uint32_t ComponentTypeOf() {
    static const uint32_t type = detail::NewComponentType();
    return type;
}

}  // namespace zb
