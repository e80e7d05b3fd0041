/*
 * Keeps one member list per searched type and sorts it only when it is read. ListOf fills a list
 * by scanning the scenes, Added extends the lists that exist, and Forget shrinks them. Ordered
 * reuses its last result until the hierarchy version moves or the list grows, and all lists share
 * one numbering of the trees per version.
 */
#include "engine/scene/TypeRegistry.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace zb {

size_t TypeRegistry::NewListType() {
    // The counter is shared by all registries, so an index means the same type in each of them.
    static size_t last = 0;
    return last++;
}

TypeRegistry::List& TypeRegistry::ListOf(size_t type, Match matches) {
    if (type >= _lists.size()) _lists.resize(type + 1);
    if (!_lists[type]) {
        auto list = std::make_unique<List>();
        list->matches = matches;
        for (auto& scene : _scenes)
            for (Component* c : scene->_components)
                if (!c->IsDestroyed() && matches(*c)) list->members.push_back(c);
        list->grown = true;
        _lists[type] = std::move(list);
    }
    return *_lists[type];
}

void TypeRegistry::Added(Component& c) {
    // A type not searched yet has a null slot and is skipped; ListOf's scan collects its
    // components later.
    for (auto& list : _lists)
        if (list && list->matches(c)) {
            list->members.push_back(&c);
            list->grown = true;
        }
}

void TypeRegistry::Forget() {
    // Reads through the pointers, so it must run before the destroyed components are freed.
    auto dead = [](Component* c) { return c->IsDestroyed(); };
    for (auto& list : _lists)
        if (list) {
            // Dropping entries leaves the others' order as it was.
            std::erase_if(list->members, dead);
            std::erase_if(list->ordered, dead);
        }
}

void TypeRegistry::Renumber() {
    uint32_t next = 0;
    const uint64_t stamp = _version;
    auto number = [&](auto& self, GameObject& go) -> void {
        // Objects the walk does not reach keep an older stamp, which is how Ordered tells them
        // apart.
        go._walkStamp = stamp;
        go._walkOrder = next++;
        for (Transform* child : go.transform().children()) self(self, child->gameObject());
    };
    for (auto& scene : _scenes)
        for (Transform* root : scene->RootTransforms()) number(number, root->gameObject());
    _numberedAt = stamp;
}

const std::vector<Component*>& TypeRegistry::Ordered(List& list) {
    if (list.orderedAt == _version && !list.grown) return list.ordered;
    if (_numberedAt != _version) Renumber();
    _keyed.clear();
    for (Component* c : list.members) {
        const GameObject& go = c->gameObject();
        if (go._walkStamp != _version) continue;  // on no tree (a walk would not find it)
        const auto& all = go.components();
        const auto at = std::find_if(all.begin(), all.end(), [c](auto& p) { return p.get() == c; });
        // The object's walk position fills the high 32 bits and the component's index the low
        // ones: component 1 of object 2 sorts after component 0 of object 2 and before anything on
        // object 3.
        _keyed.emplace_back(
            (static_cast<uint64_t>(go._walkOrder) << 32) | static_cast<uint64_t>(at - all.begin()), c);
    }
    std::sort(_keyed.begin(), _keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    list.ordered.clear();
    for (const auto& [key, c] : _keyed) list.ordered.push_back(c);
    list.orderedAt = _version;
    list.grown = false;
    return list.ordered;
}

bool TypeRegistry::Visible(const GameObject& go) {
    // Checks the flag of each object up to the root, so one inactive ancestor hides the object
    // even if its own flag reads active.
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (!t->gameObject().activeInHierarchy()) return false;
    return true;
}

}  // namespace zb
