#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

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
        if (type < _offsets.size()) {
            const std::ptrdiff_t offset = _offsets[type];
            if (offset == kFails) return nullptr;
            if (offset != kUnknown) return reinterpret_cast<T*>(reinterpret_cast<char*>(&c) + offset);
        }
        return Learn(c, type);
    }

private:
    static constexpr std::ptrdiff_t kUnknown = PTRDIFF_MIN, kFails = PTRDIFF_MIN + 1;

    static T* Learn(Component& c, uint32_t type) {
        T* t = dynamic_cast<T*>(&c);
        // A component being torn down no longer shows its concrete type, so its answer is not
        // kept; nor is that of one added without a type number.
        if (type == 0 || c.IsDestroyed()) return t;
        if (_offsets.size() <= type) _offsets.resize(type + 1, kUnknown);
        _offsets[type] = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(&c) : kFails;
        return t;
    }

    static inline std::vector<std::ptrdiff_t> _offsets;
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
