#pragma once
#include <utility>

#include "engine/scene/Component.h"
#include "engine/scene/SubtreeChange.h"

namespace zb {

/// A widget field that tells its canvas when it changes, so an unchanged interface is neither
/// laid out nor drawn again. Reads convert to `const T&` (or call it: `rt->anchoredPosition().x`);
/// assigning a different value notifies the owner's subtree observers. Parts of the value are
/// changed by assigning the whole value, so no write can slip past the notification.
template <class T, SubtreeChange kChange>
class UiProperty {
public:
    UiProperty(const Component* owner, T value) : _owner(owner), _value(std::move(value)) {}
    UiProperty(const UiProperty&) = delete;

    UiProperty& operator=(const T& value) {
        if (!(_value == value)) {
            _value = value;
            _owner->NotifySubtreeChanged(kChange);
        }
        return *this;
    }
    UiProperty& operator=(const UiProperty& other) { return *this = other._value; }
    template <class U>
    UiProperty& operator+=(const U& delta) {
        return *this = static_cast<T>(_value + delta);
    }
    template <class U>
    UiProperty& operator-=(const U& delta) {
        return *this = static_cast<T>(_value - delta);
    }

    // Arithmetic on the value, for types whose operators are members (Vec2, Color).
    template <class U>
    auto operator+(const U& u) const -> decltype(std::declval<const T&>() + u) {
        return _value + u;
    }
    template <class U>
    auto operator-(const U& u) const -> decltype(std::declval<const T&>() - u) {
        return _value - u;
    }
    template <class U>
    auto operator*(const U& u) const -> decltype(std::declval<const T&>() * u) {
        return _value * u;
    }
    template <class U>
    auto operator/(const U& u) const -> decltype(std::declval<const T&>() / u) {
        return _value / u;
    }

    operator const T&() const { return _value; }
    const T& operator()() const { return _value; }
    friend bool operator==(const UiProperty& a, const T& b) { return a._value == b; }

private:
    const Component* _owner;
    T _value;
};

template <class T>
using UiLayoutProperty = UiProperty<T, SubtreeChange::Layout>;
template <class T>
using UiContentProperty = UiProperty<T, SubtreeChange::Content>;

}  // namespace zb
