/*
 * Keeps a node's activity switch and its components, leaving the life-cycle calls to the scene.
 * Change notices climb from a node through its ancestors, skipping nodes without observers.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/Scene.h"

namespace zb {

GameObject::GameObject(Scene& scene, std::string n) : name(std::move(n)), _scene(&scene), _transform(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool value) {
    if (value == _activeSelf || IsDestroyed()) return;
    // Read before the scene updates the cached flag, so it can tell whether the effective activity
    // changed.
    bool was = _activeInHierarchy;
    _activeSelf = value;
    _scene->OnHierarchyActiveChanged(*this, was);
    NotifySubtreeChanged(SubtreeChange::Layout);
}

void GameObject::NotifySubtreeChanged(SubtreeChange change) const {
    for (const GameObject* g = this; g;
         g = g->_transform.parent() ? &g->_transform.parent()->gameObject() : nullptr) {
        if (!g->_subtreeObservers) continue;
        for (auto& c : g->_components)
            if (c->_observesSubtree && !c->IsDestroyed()) c->OnSubtreeChanged(change);
    }
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    c->_gameObject = this;
    Component& ref = *c;
    _kindBits |= ref._kindBits;
    if (ref._observesSubtree) ++_subtreeObservers;
    _components.push_back(std::move(c));
    // This can run Awake and OnEnable at once, so the component must already be linked and stored.
    _scene->Register(ref);
    if (ref._kindBits) NotifySubtreeChanged(SubtreeChange::Layout);
}

}  // namespace zb
