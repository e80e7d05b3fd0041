/*
 * Owns game objects and drives the life cycle of their components. A new component is ordered,
 * injected and woken at once, or held in a batch until Instantiate has built the whole tree.
 * Enabled components sit in one list per phase, sorted by registration order, and the frame runs
 * pending Starts before the fixed and normal updates. Destruction is deferred: Destroy only marks
 * and queues, and FlushDestroyed runs the handlers, purges the raw pointers and then frees the
 * memory.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/scene/World.h"

namespace zb {

Scene::Scene(World& world, std::string name) : _world(world), _name(std::move(name)) {}

Scene::~Scene() {
    Clear();
    // Whatever survived the clear (an object parented into another scene's tree) is freed with
    // the scene, so the registry must let go of its components first.
    if (_objects.empty()) return;
    // These components are freed without OnDisable or OnDestroy; they are only marked, while their
    // memory is still valid for the registry.
    for (auto& g : _objects)
        for (auto& c : g->_components) c->MarkDestroyed();
    _world.typeRegistry().Forget();
}

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
    auto go = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *go;
    ++_createdObjects;
    _world.typeRegistry().HierarchyChanged();
    _objects.push_back(std::move(go));
    if (parent) {
        ref._transform._parent = parent;
        parent->_children.push_back(&ref._transform);
        // An object made under an inactive parent starts inactive, so components added to it are
        // not woken until the tree is activated.
        ref._activeInHierarchy = parent->gameObject()._activeInHierarchy;
    } else {
        _roots.push_back(&ref._transform);
    }
    return ref;
}

GameObject& Scene::Instantiate(const std::string& name, const std::function<void(GameObject&)>& builder,
                               Transform* parent, const Container* injector) {
    GameObject& root = CreateGameObject(name, parent);
    ++_batchDepth;
    std::vector<Component*> outer;
    // Sets the outer batch aside so that this call collects only its own components. With [A]
    // outside and B and C made here, made becomes [B, C] and _batch is [A] again; a nested call
    // then appends to give [A, B, C].
    outer.swap(_batch);
    builder(root);
    std::vector<Component*> made;
    made.swap(_batch);
    _batch.swap(outer);
    --_batchDepth;
    const Container* inj = injector ? injector : _injector;
    if (_batchDepth > 0) {
        // A nested instantiation joins the outer batch, which injects and wakes it later.
        _batch.insert(_batch.end(), made.begin(), made.end());
        return root;
    }
    // Injection and waking are separate passes over the whole batch, so an Awake can rely on its
    // siblings being present and injected. All batch flags are cleared first, because handlers
    // that switch objects or components skip flagged ones.
    for (Component* c : made) c->_inBatch = false;
    for (Component* c : made)
        if (!c->IsDestroyed() && inj && !c->_injected) {
            c->_injected = true;
            c->Inject(*inj);
        }
    for (Component* c : made)
        if (!c->IsDestroyed() && c->_gameObject->activeInHierarchy()) Activate(*c);
    return root;
}

namespace {
// One counter serves all scenes, so orders stay unique and comparable when components move between
// them.
uint64_t NextOrder() {
    static uint64_t counter = 0;
    return ++counter;
}
}  // namespace

// Binary search, valid only while the list is sorted by _order; gives the first entry whose order
// is not below the one asked for.
std::vector<Component*>::iterator Scene::LowerBound(std::vector<Component*>& list, uint64_t order) {
    return std::lower_bound(list.begin(), list.end(), order,
                            [](const Component* c, uint64_t o) { return c->_order < o; });
}

void Scene::Enlist(Component& c) {
    auto put = [&](std::vector<Component*>& list, uint8_t lacksBit) {
        if (c._lacksPhase & lacksBit) return;
        // New components come last; re-enabled ones go back to their place.
        if (list.empty() || list.back()->_order < c._order)
            list.push_back(&c);
        else
            list.insert(LowerBound(list, c._order), &c);
    };
    put(_fixedUpdates, Component::kLacksFixedUpdate);
    put(_updates, Component::kLacksUpdate);
    put(_lateUpdates, Component::kLacksLateUpdate);
    // Tells a RunPhase in progress that its index may no longer point at the same component.
    ++_listVersion;
}

void Scene::Delist(Component& c) {
    for (auto* list : {&_fixedUpdates, &_updates, &_lateUpdates}) {
        auto it = LowerBound(*list, c._order);
        // The search may land on another component when this one was dropped from the phase, hence
        // the identity check.
        if (it != list->end() && *it == &c) list->erase(it);
    }
    ++_listVersion;
}

void Scene::SetEnabledCalled(Component& c, bool value) {
    c._enabledCalled = value;
    // The component's own scene is used rather than this one, since a handler may have moved it.
    // The flag and the list membership must change together, or a phase would miss the component
    // or keep it too long.
    Scene& owner = c._gameObject->scene();
    if (value)
        owner.Enlist(c);
    else
        owner.Delist(c);
}

void Scene::Register(Component& c) {
    // Set before anything can enlist the component, because the phase lists are searched by this
    // number.
    c._order = NextOrder();
    _components.push_back(&c);
    _world.typeRegistry().Added(c);
    if (_batchDepth > 0) {
        c._inBatch = true;
        _batch.push_back(&c);
        return;
    }
    if (_injector && !c._injected) {
        c._injected = true;
        c.Inject(*_injector);
    }
    if (c._gameObject->activeInHierarchy()) Activate(c);
}

void Scene::Activate(Component& c) {
    if (c.IsDestroyed()) return;
    if (!c._awoken) {
        // Set before the call, so an Awake that toggles its own component or object re-enters here
        // without being run again.
        c._awoken = true;
        c.Awake();
        // Awake may destroy the component or switch its object off. OnEnable then has to wait for
        // a later activation.
        if (c.IsDestroyed() || !c._gameObject->activeInHierarchy()) return;
    }
    if (c._enabled && !c._enabledCalled) {
        // Done before the handler, so an OnEnable that disables its own component gets the
        // matching OnDisable.
        SetEnabledCalled(c, true);
        c.OnEnable();
        // The object may have moved scenes during Awake (DontDestroyOnLoad).
        if (!c._started) c._gameObject->scene()._pendingStart.push_back(&c);
    }
}

void Scene::OnComponentEnabledChanged(Component& c) {
    // Only the flag is kept in these cases; the later activation or the end of the batch reads it.
    if (!c._gameObject->activeInHierarchy() || c._inBatch) return;
    if (c._enabled) {
        Activate(c);
    } else if (c._enabledCalled) {
        SetEnabledCalled(c, false);
        c.OnDisable();
    }
}

namespace {
void CollectTree(GameObject& go, std::vector<GameObject*>& out) {
    out.push_back(&go);
    for (Transform* ch : go.transform().children()) CollectTree(ch->gameObject(), out);
}
}  // namespace

void Scene::OnHierarchyActiveChanged(GameObject& go, bool wasActive) {
    Transform* p = go._transform._parent;
    // A root counts as having an active parent. Switching on a child of an inactive parent gives
    // now = false and wasActive = false, so no handler runs.
    bool parentActive = p ? p->gameObject()._activeInHierarchy : true;
    bool now = go._activeSelf && parentActive;
    if (now == wasActive) {
        // Activity of the subtree may still change if the node flag was already consistent.
        go._activeInHierarchy = now;
        return;
    }
    if (now)
        ActivateTree(go);
    else
        DeactivateTree(go);
}

// Both walks keep their lists on shared stacks (_treeStack, _componentStack) instead of fresh
// vectors: a pooled object switched on and off every frame must not allocate. A handler that
// switches more objects on or off pushes above this call's range and pops back before returning.
void Scene::MarkActive(GameObject& g, bool parentActive) {
    bool a = g._activeSelf && parentActive;
    // Only nodes that really turn on are listed. A node switched off by itself passes false down,
    // so everything below it stays inactive.
    if (a && !g._activeInHierarchy) _treeStack.push_back(&g);
    g._activeInHierarchy = a;
    for (Transform* ch : g._transform._children) MarkActive(ch->gameObject(), a);
}

void Scene::MarkInactive(GameObject& g) {
    if (g._activeInHierarchy) _treeStack.push_back(&g);
    g._activeInHierarchy = false;
    for (Transform* ch : g._transform._children) MarkInactive(ch->gameObject());
}

void Scene::ActivateTree(GameObject& root) {
    // Set flags first so components woken in the subtree see their whole hierarchy active.
    const size_t base = _treeStack.size();
    Transform* p = root._transform._parent;
    MarkActive(root, p ? p->gameObject()._activeInHierarchy : true);
    const size_t end = _treeStack.size();
    // Indexes are used because a handler may push onto the same stack and reallocate it. With two
    // entries from an outer call and three pushed here, the loop covers 2 to 4 and the final
    // resize leaves the outer two.
    for (size_t i = base; i < end; ++i) {
        GameObject* g = _treeStack[i];
        // Copy: Awake may add components.
        const size_t cbase = _componentStack.size();
        for (auto& c : g->_components) _componentStack.push_back(c.get());
        const size_t cend = _componentStack.size();
        for (size_t k = cbase; k < cend; ++k) {
            Component* c = _componentStack[k];
            // Checked again for each component, since an earlier handler may have switched this
            // object off.
            if (g->_activeInHierarchy && !c->_inBatch) Activate(*c);
        }
        _componentStack.resize(cbase);
    }
    _treeStack.resize(base);
}

void Scene::DeactivateTree(GameObject& root) {
    const size_t base = _treeStack.size();
    MarkInactive(root);
    const size_t end = _treeStack.size();
    for (size_t i = base; i < end; ++i) {
        GameObject* g = _treeStack[i];
        // Ends the object's routines at the next scheduler step, even if it is switched on again
        // before then.
        ++g->_deactivationEpoch;
        const size_t cbase = _componentStack.size();
        for (auto& c : g->_components) _componentStack.push_back(c.get());
        const size_t cend = _componentStack.size();
        for (size_t k = cbase; k < cend; ++k) {
            Component* c = _componentStack[k];
            if (c->_enabledCalled) {
                SetEnabledCalled(*c, false);
                c->OnDisable();
            }
        }
        _componentStack.resize(cbase);
    }
    _treeStack.resize(base);
}

void Scene::MarkTreeDestroyed(GameObject& go, std::vector<GameObject*>& out) {
    std::vector<GameObject*> tree;
    CollectTree(go, tree);
    for (GameObject* g : tree) {
        // An object destroyed earlier is already queued; a second entry would run its handlers
        // from two places in the list.
        if (g->IsDestroyed()) continue;
        ++g->_deactivationEpoch;
        // From here on every Ref to the object reads empty, although its memory stays until the
        // flush.
        g->MarkDestroyed();
        ++_destroyedObjects;
        for (auto& c : g->_components) c->MarkDestroyed();
        out.push_back(g);
    }
}

void Scene::Destroy(GameObject& go) {
    if (go.IsDestroyed()) return;
    // Must come before the marking, because destroyed observers are not notified.
    go.NotifySubtreeChanged(SubtreeChange::Layout);
    MarkTreeDestroyed(go, _destroyQueue);
}

void Scene::Destroy(Component& c) {
    if (c.IsDestroyed()) return;
    if (c.kindBits()) c.NotifySubtreeChanged(SubtreeChange::Layout);
    c.MarkDestroyed();
    ++_destroyedObjects;
    _componentDestroyQueue.push_back(&c);
}

void Scene::DestroyNow(std::vector<GameObject*>& objs, std::vector<Component*>& comps) {
    for (Component* c : comps) {
        if (c->_enabledCalled) {
            SetEnabledCalled(*c, false);
            c->OnDisable();
        }
        if (c->_awoken) c->OnDestroy();
    }
    // Every queued object gets its OnDisable calls before the first OnDestroy of this group, so
    // the teardown of one object does not meet another that is still enabled.
    for (GameObject* g : objs)
        for (auto& c : g->_components)
            if (c->_enabledCalled) {
                SetEnabledCalled(*c, false);
                c->OnDisable();
            }
    for (GameObject* g : objs)
        for (auto& c : g->_components)
            if (c->_awoken) {
                c->_awoken = false;
                c->OnDestroy();
            }
}

void Scene::FlushDestroyed() {
    if (_destroyQueue.empty() && _componentDestroyQueue.empty()) return;
    // OnDestroy handlers may destroy more; keep going until the queues are empty.
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        // The queues are swapped out because handlers can push to them while these lists are being
        // walked.
        std::vector<GameObject*> objs;
        std::vector<Component*> comps;
        objs.swap(_destroyQueue);
        comps.swap(_componentDestroyQueue);
        DestroyNow(objs, comps);
    }
    // The registry and the raw pointer lists are cleaned while the dead components are still
    // allocated; the tests below read their destroyed flag.
    _world.typeRegistry().Forget();
    auto dead = [](Component* c) { return c->IsDestroyed(); };
    _components.erase(std::remove_if(_components.begin(), _components.end(), dead), _components.end());
    for (auto* list : {&_fixedUpdates, &_updates, &_lateUpdates})
        list->erase(std::remove_if(list->begin(), list->end(), dead), list->end());
    _pendingStart.erase(std::remove_if(_pendingStart.begin(), _pendingStart.end(), dead),
                        _pendingStart.end());
    // Unlink destroyed objects from live parents, then free them.
    for (auto& up : _objects) {
        GameObject* g = up.get();
        if (g->IsDestroyed()) {
            // A destroyed parent needs no unlinking. No object is freed inside this loop, so a
            // parent marked in the same flush can still be read.
            Transform* p = g->_transform._parent;
            if (p && !p->gameObject().IsDestroyed()) {
                auto& ch = p->_children;
                ch.erase(std::remove(ch.begin(), ch.end(), &g->_transform), ch.end());
            }
        } else {
            auto& cs = g->_components;
            cs.erase(std::remove_if(cs.begin(), cs.end(), [](auto& c) { return c->IsDestroyed(); }),
                     cs.end());
        }
    }
    // Must precede the erase of _objects, as the test reads each root's game object.
    _roots.erase(std::remove_if(_roots.begin(), _roots.end(),
                                [](Transform* t) { return t->gameObject().IsDestroyed(); }),
                 _roots.end());
    _objects.erase(std::remove_if(_objects.begin(), _objects.end(), [](auto& g) { return g->IsDestroyed(); }),
                   _objects.end());
}

void Scene::Clear() {
    // A copy, since observers notified by Destroy could change the list of roots.
    std::vector<Transform*> roots = _roots;
    for (Transform* r : roots) Destroy(r->gameObject());
    FlushDestroyed();
}

void Scene::RunStarts() {
    // A Start may create more components; they are started in this same call, in a further round.
    while (!_pendingStart.empty()) {
        std::vector<Component*> list;
        list.swap(_pendingStart);
        // One that is disabled when its turn comes leaves the queue without starting, and Activate
        // queues it again when it is enabled. The _started test also skips duplicate entries.
        for (Component* c : list)
            if (!c->_started && c->isActiveAndEnabled()) {
                c->_started = true;
                c->Start();
            }
    }
}

void Scene::RunPhase(std::vector<Component*>& list, uint8_t lacksBit, void (Component::*phase)()) {
    // Components registered from here on wait for the next frame (they have not started anyway).
    const uint64_t end = NextOrder();
    bool dropped = false;
    size_t i = 0;
    while (i < list.size()) {
        Component* c = list[i];
        // Read before the call, because a move to another scene gives the component a new order.
        // If the list holds orders [3, 5, 8] and 5 disables 3, it becomes [5, 8]; searching for 6
        // finds 8 at index 1, where ++i would have skipped it.
        const uint64_t order = c->_order;
        if (order >= end) break;
        const uint64_t version = _listVersion;
        if (c->_started && c->isActiveAndEnabled()) {
            (c->*phase)();
            // The empty base methods set this bit, so an override that calls its base version is
            // dropped from the phase as well.
            dropped |= (c->_lacksPhase & lacksBit) != 0;
        }
        // A call that enabled or disabled others moved the entries: go on after this one.
        if (_listVersion == version)
            ++i;
        else
            i = static_cast<size_t>(LowerBound(list, order + 1) - list.begin());
    }
    // Erased after the loop so that the index above stays valid. Enlist reads the same bit and
    // does not put the component back.
    if (dropped)
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [lacksBit](Component* c) { return c->_lacksPhase & lacksBit; }),
                   list.end());
}

void Scene::RunFixedUpdate() {
    RunStarts();
    RunPhase(_fixedUpdates, Component::kLacksFixedUpdate, &Component::FixedUpdate);
}

void Scene::RunUpdate() {
    RunStarts();
    RunPhase(_updates, Component::kLacksUpdate, &Component::Update);
}

void Scene::RunLateUpdate() {
    // Starts are not run here, so a component created during Update gets no LateUpdate until a
    // later RunStarts has started it.
    RunPhase(_lateUpdates, Component::kLacksLateUpdate, &Component::LateUpdate);
}

GameObject* Scene::Find(const std::string& name) const {
    // A linear scan that returns the first match in list order; inactive objects are not found.
    for (auto& g : _objects)
        if (!g->IsDestroyed() && g->activeInHierarchy() && g->name == name) return g.get();
    return nullptr;
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
    for (auto& g : _objects)
        if (!g->IsDestroyed() && g->activeInHierarchy() && g->tag == tag) return g.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (auto& g : _objects)
        if (!g->IsDestroyed() && g->activeInHierarchy() && g->tag == tag) out.push_back(g.get());
    return out;
}

void Scene::MoveRootTo(GameObject& root, Scene& target) {
    if (root._transform._parent) root._transform.SetParent(nullptr, true);
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    RemoveRoot(&root);
    target._roots.push_back(&root._transform);
    _world.typeRegistry().HierarchyChanged();
    for (GameObject* g : tree) {
        auto it = std::find_if(_objects.begin(), _objects.end(), [&](auto& u) { return u.get() == g; });
        if (it != _objects.end()) {
            // Only the owning pointer moves. The object keeps its address and its handle, so
            // existing references stay valid.
            target._objects.push_back(std::move(*it));
            _objects.erase(it);
        }
        g->_scene = &target;
        for (auto& c : g->_components) {
            Component* cp = c.get();
            _components.erase(std::remove(_components.begin(), _components.end(), cp), _components.end());
            // Moved components run after the target's own, as if registered there now.
            if (cp->_enabledCalled) Delist(*cp);
            // Changed only after Delist, which searches by the old order. The new number is the
            // highest so far, so Enlist appends.
            cp->_order = NextOrder();
            target._components.push_back(cp);
            if (cp->_enabledCalled) target.Enlist(*cp);
            // Enabled again before its first frame, it is queued more than once: take every
            // entry, or the old scene would start it from a dangling pointer once it is gone.
            if (std::erase(_pendingStart, cp) > 0) target._pendingStart.push_back(cp);
        }
    }
}

void Scene::AddRoot(GameObject* go) {
    // Changes the root list alone; ownership in _objects is not affected.
    _roots.push_back(&go->_transform);
    _world.typeRegistry().HierarchyChanged();
}

void Scene::RemoveRoot(GameObject* go) {
    _roots.erase(std::remove(_roots.begin(), _roots.end(), &go->_transform), _roots.end());
    _world.typeRegistry().HierarchyChanged();
}

}  // namespace zb
