#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/ComponentCast.h"

namespace zb {

class GameObject;
class Scene;

/// The world's components by the types they are searched for as, so a world-wide search by type
/// visits that type's components instead of every component of every scene. A type's list is made
/// on its first search and kept as components are added and destroyed. Results come in hierarchy
/// order (scenes in order, each depth-first from its roots, an object's components in their
/// order), exactly as a walk of the trees would give them; the walk positions are numbered again
/// only after the hierarchy changed.
class TypeRegistry {
public:
    explicit TypeRegistry(const std::vector<std::unique_ptr<Scene>>& scenes) : _scenes(scenes) {}
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    /// Calls `fn(T&)` on every live T in hierarchy order, until it returns false. Without
    /// `includeInactive`, only those whose object and ancestors are all active.
    template <class T, class Fn>
    void ForEach(bool includeInactive, Fn&& fn) {
        for (Component* c : Ordered(ListOf(ListTypeOf<T>(), &Matches<T>)))
            if (!c->IsDestroyed() && (includeInactive || Visible(c->gameObject())))
                if (!fn(*ComponentCast<T>::From(*c))) return;
    }

    /// A component was attached (the scene registers it).
    void Added(Component& c);
    /// Drops the destroyed components, which their scene is about to free.
    void Forget();
    /// Objects were created, re-parented or re-ordered, or scenes came or went.
    void HierarchyChanged() { ++_version; }

private:
    using Match = bool (*)(Component&);
    struct List {
        Match matches = nullptr;
        std::vector<Component*> members;  // in no particular order
        std::vector<Component*> ordered;  // the members reached from a root, in hierarchy order
        uint64_t orderedAt = 0;           // the hierarchy version `ordered` was made for
        bool grown = false;               // members were added since
    };

    template <class T>
    static bool Matches(Component& c) {
        return ComponentCast<T>::From(c) != nullptr;
    }
    template <class T>
    static size_t ListTypeOf() {
        static const size_t type = NewListType();
        return type;
    }
    static size_t NewListType();

    List& ListOf(size_t type, Match matches);
    const std::vector<Component*>& Ordered(List& list);
    void Renumber();
    static bool Visible(const GameObject& go);

    const std::vector<std::unique_ptr<Scene>>& _scenes;
    std::vector<std::unique_ptr<List>> _lists;  // by list type; empty until first searched
    uint64_t _version = 1;
    uint64_t _numberedAt = 0;
    std::vector<std::pair<uint64_t, Component*>> _keyed;  // sorting scratch, kept for its capacity
};

}  // namespace zb
