/*
 * Flattens the transform tree below the object into a list of bones. A bone's place in that list
 * is the index IndexOf returns, so a rebuild may renumber bones as well as replace their bind
 * rotations.
 */
#include "engine/anim/Skeleton.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

namespace zb {

void Skeleton::Awake() {
    if (!_built) Rebuild();
}

void Skeleton::Rebuild() {
    _bones.clear();
    auto visit = [&](auto&& self, Transform& t) -> void {
        for (Transform* c : t.children()) {
            const std::string& name = c->gameObject().name;
            if (IndexOf(name) >= 0)
                Log::Warning("skeleton '" + gameObject().name + "': bone name '" + name + "' is used twice");
            else
                _bones.push_back(Bone{name, c, c->localRotation});
            // Runs for a repeated name too, so the children of a skipped bone are still indexed.
            self(self, *c);
        }
    };
    visit(visit, transform());
    _built = true;
}

Transform* Skeleton::Find(std::string_view name) const {
    int i = IndexOf(name);
    return i < 0 ? nullptr : _bones[static_cast<size_t>(i)].transform;
}

int Skeleton::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < _bones.size(); ++i)
        if (_bones[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace zb
