#pragma once
#include <cstddef>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/log/Log.h"

namespace zb {

/// A typed injection scope. Holds single instances by type (not owned; their objects own them)
/// and falls back to its parent scope (the game scene's scope has the project's as parent).
class Container {
public:
    explicit Container(const Container* parent = nullptr) : _parent(parent) {}

    /// Binds `instance` as the single T of this scope. Rebinding replaces it.
    template <class T>
    void Bind(T& instance) {
        auto key = std::type_index(typeid(T));
        if (!_bindings.count(key)) _order.push_back(typeid(T).name());
        _bindings[key] = &instance;
    }

    /// The bound T, searching parent scopes; nullptr when nothing binds it.
    template <class T>
    T* TryResolve() const {
        auto it = _bindings.find(std::type_index(typeid(T)));
        if (it != _bindings.end()) return static_cast<T*>(it->second);
        return _parent ? _parent->TryResolve<T>() : nullptr;
    }

    /// The bound T; a missing binding is a programmer error.
    template <class T>
    T& Resolve() const {
        T* t = TryResolve<T>();
        ZB_ASSERT(t != nullptr, std::string("no binding for ") + typeid(T).name());
        return *t;
    }

    template <class T>
    bool Has() const {
        return TryResolve<T>() != nullptr;
    }

    const Container* parent() const { return _parent; }
    /// Type names in the order they were first bound (the installers' tests read it).
    const std::vector<std::string>& bindingOrder() const { return _order; }

private:
    const Container* _parent;
    std::unordered_map<std::type_index, void*> _bindings;
    std::vector<std::string> _order;
};

}  // namespace zb
