#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/Transform.h"

namespace zb {

class Scene;
// Declared here for the look-ups below, which may be read before ComponentCast.h is complete.
template <class T>
class ComponentCast;
template <class T>
uint32_t ComponentTypeOf();

/// A named, tagged node of a scene with a transform and components. Created through
/// Scene::CreateGameObject; destroyed (deferred) through Scene::Destroy.
class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    /// Physics and render layer, 0..31.
    int layer = 0;

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    Scene& scene() const { return *_scene; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy && !IsDestroyed(); }
    /// Changing activity runs Awake/OnEnable or OnDisable on the affected components.
    void SetActive(bool value);
    /// Incremented each time the object leaves the active hierarchy or is destroyed; routines
    /// compare it to know their owner was switched off meanwhile.
    uint32_t deactivationEpoch() const { return _deactivationEpoch; }
    bool CompareTag(const std::string& t) const { return tag == t; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        c->_concreteType = ComponentTypeOf<T>();
        Attach(std::move(c));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        if (!MayHold<T>()) return nullptr;
        for (auto& c : _components)
            if (auto* t = As<T>(*c); t && !c->IsDestroyed()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        if (!MayHold<T>()) return out;
        for (auto& c : _components)
            if (auto* t = As<T>(*c); t && !c->IsDestroyed()) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* ch : _transform.children())
            if (T* t = ch->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        ForEachComponentInChildren<T>([&out](T& t) { out.push_back(&t); }, includeInactive);
    }
    /// Calls `fn(T&)` for each live T on this object and below, in hierarchy order, with no list
    /// built on the way (for per-frame and per-spawn calls).
    template <class T, class Fn>
    void ForEachComponentInChildren(Fn&& fn, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        if (MayHold<T>())
            for (auto& c : _components)
                if (auto* t = As<T>(*c); t && !c->IsDestroyed()) fn(*t);
        for (Transform* ch : _transform.children())
            ch->gameObject().ForEachComponentInChildren<T>(fn, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &_transform; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    /// The kindBits of every component ever attached, OR-ed (0: no UI part on this object).
    uint32_t kindBits() const { return _kindBits; }
    /// Calls OnSubtreeChanged on the observing components of this object and of its ancestors.
    void NotifySubtreeChanged(SubtreeChange change) const;

private:
    // A component type may name the kind bit its constructor sets (`kKindBit`, with `KindOwner`
    // naming the type itself, so subclasses do not pass for it): lookups then rule objects out by
    // their OR-ed bits and cast without RTTI, since only a T sets the bit. The UI walks and layouts
    // look up their parts on every node. Other types are cast through ComponentCast.
    template <class T>
    static constexpr bool Tagged() {
        if constexpr (requires { typename T::KindOwner; }) return std::is_same_v<typename T::KindOwner, T>;
        return false;
    }
    template <class T>
    bool MayHold() const {
        if constexpr (Tagged<T>()) return (_kindBits & T::kKindBit) != 0;
        return true;
    }
    template <class T>
    static T* As(Component& c) {
        if constexpr (Tagged<T>())
            return (c.kindBits() & T::kKindBit) ? static_cast<T*>(&c) : nullptr;
        else
            return ComponentCast<T>::From(c);
    }
    friend class Scene;
    friend class TypeRegistry;
    void Attach(std::unique_ptr<Component> c);

    Scene* _scene;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;  // cached; kept by the scene
    uint32_t _deactivationEpoch = 0;
    uint32_t _kindBits = 0;
    uint32_t _subtreeObservers = 0;  // components attached that observe their subtree
    uint64_t _walkStamp = 0;         // the hierarchy version _walkOrder was numbered for
    uint32_t _walkOrder = 0;         // place in a walk of the world's trees (TypeRegistry)
};

inline bool Component::isActiveAndEnabled() const {
    return _enabled && !IsDestroyed() && _gameObject->activeInHierarchy();
}

}  // namespace zb
