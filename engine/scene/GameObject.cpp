#include "engine/scene/GameObject.h"

#include "engine/scene/Scene.h"

namespace zb {

GameObject::GameObject(Scene& scene, std::string n) : name(std::move(n)), _scene(&scene), _transform(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool value) {
    if (value == _activeSelf || IsDestroyed()) return;
    bool was = _activeInHierarchy;
    _activeSelf = value;
    _scene->OnHierarchyActiveChanged(*this, was);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    c->_gameObject = this;
    Component& ref = *c;
    _components.push_back(std::move(c));
    _scene->Register(ref);
}

}  // namespace zb
