#include "engine/scene/Object.h"

#include <vector>

namespace zb {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
    bool live = false;
};

// The slot table is single-threaded like the rest of the scene.
struct Table {
    std::vector<Slot> slots;
    std::vector<uint32_t> free;
    size_t live = 0;
};

Table& table() {
    static Table t;
    return t;
}

}  // namespace

Object::Object() {
    Table& t = table();
    uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    Slot& s = t.slots[index];
    s.object = this;
    s.live = true;
    ++t.live;
    _handle = {index, s.generation};
}

Object::~Object() {
    Table& t = table();
    Slot& s = t.slots[_handle.index];
    if (s.live) --t.live;
    s.object = nullptr;
    s.live = false;
    ++s.generation;
    t.free.push_back(_handle.index);
}

void Object::MarkDestroyed() {
    _destroyed = true;
    Table& t = table();
    Slot& s = t.slots[_handle.index];
    if (s.live) {
        s.live = false;
        --t.live;
    }
}

Object* Object::Resolve(ObjectHandle h) {
    Table& t = table();
    if (h.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[h.index];
    return (s.generation == h.generation && s.live) ? s.object : nullptr;
}

size_t Object::LiveCount() {
    return table().live;
}

}  // namespace zb
