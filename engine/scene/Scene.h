#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"

namespace zb {

class World;
class Container;

/// Owns game objects and runs their components' lifecycle. Destroy is deferred to the end of the
/// frame; from the call on the object reads as destroyed.
class Scene {
public:
    Scene(World& world, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    World& world() const { return _world; }
    /// Game objects created in this scene so far (frame counters tell spawning frames apart).
    uint64_t createdObjects() const { return _createdObjects; }
    /// Game objects and components destroyed in this scene so far.
    uint64_t destroyedObjects() const { return _destroyedObjects; }

    /// Components created in this scene are injected from this container (nullptr: none).
    void SetInjector(const Container* container) { _injector = container; }
    const Container* injector() const { return _injector; }

    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);

    /// Runs `builder` as one template instantiation: everything it creates is injected first and
    /// only then awakened, so Construct always precedes Awake. Returns the root it was given.
    GameObject& Instantiate(const std::string& name, const std::function<void(GameObject& root)>& builder,
                            Transform* parent = nullptr, const Container* injector = nullptr);

    void Destroy(GameObject& go);
    void Destroy(Component& c);
    /// Destroys every object now (scene unload). Runs OnDisable/OnDestroy.
    void Clear();

    // Lookups, in hierarchy order.
    GameObject* Find(const std::string& name) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Transform* r : _roots)
            if (T* t = r->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        FindObjectsOfType(out, includeInactive);
        return out;
    }
    /// Appends to `out` (a caller's list keeps its capacity from one call to the next).
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (Transform* r : _roots) r->gameObject().GetComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<Transform*>& RootTransforms() const { return _roots; }
    /// Moves a root object and its subtree, components included, into another scene.
    void MoveRootTo(GameObject& root, Scene& target);

    // Frame phases, driven by the frame loop.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void FlushDestroyed();

    size_t objectCount() const { return _objects.size(); }

private:
    friend class GameObject;
    friend class Transform;
    friend class Component;
    friend class TypeRegistry;

    void AddRoot(GameObject* go);
    void RemoveRoot(GameObject* go);
    void Register(Component& c);
    void Activate(Component& c);
    void ActivateTree(GameObject& go);
    void DeactivateTree(GameObject& go);
    void MarkActive(GameObject& go, bool parentActive);
    void MarkInactive(GameObject& go);
    void OnHierarchyActiveChanged(GameObject& go, bool wasActive);
    void OnComponentEnabledChanged(Component& c);
    void MarkTreeDestroyed(GameObject& go, std::vector<GameObject*>& out);
    void DestroyNow(std::vector<GameObject*>& objs, std::vector<Component*>& comps);

    World& _world;
    std::string _name;
    const Container* _injector = nullptr;
    std::vector<std::unique_ptr<GameObject>> _objects;
    uint64_t _createdObjects = 0;
    uint64_t _destroyedObjects = 0;
    std::vector<Transform*> _roots;
    /// Runs one phase over its list, then drops the components that turned out not to have it.
    void RunPhase(std::vector<Component*>& list, uint8_t lacksBit, void (Component::*phase)());
    /// Puts an enabled component on the lists of the phases it may have (OnEnable is running) /
    /// takes it off again (OnDisable, destroy, a move to another scene).
    void Enlist(Component& c);
    void Delist(Component& c);
    void SetEnabledCalled(Component& c, bool value);
    /// First entry at or after `order` in a list sorted by component order.
    static std::vector<Component*>::iterator LowerBound(std::vector<Component*>& list, uint64_t order);

    std::vector<Component*> _components;  // creation order
    // Per phase, the enabled components that may implement it, in creation (_order) order.
    std::vector<Component*> _fixedUpdates, _updates, _lateUpdates;
    std::vector<GameObject*> _treeStack;      // objects whose activity a running walk changed
    std::vector<Component*> _componentStack;  // their components, copied before the calls
    uint64_t _listVersion =
        0;  // bumped on every change of those lists, so a running phase re-finds its place
    std::vector<Component*> _pendingStart;
    std::vector<GameObject*> _destroyQueue;
    std::vector<Component*> _componentDestroyQueue;
    int _batchDepth = 0;
    std::vector<Component*> _batch;
};

}  // namespace zb
