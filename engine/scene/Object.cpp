/*
 * Gives each object a slot in a shared table, so that handles can be checked without touching the
 * object's memory.
 */
#include "engine/scene/Object.h"

namespace zb {

Object::Object() {
    Table& t = _table;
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
    Table& t = _table;
    Slot& s = t.slots[_handle.index];
    if (s.live) --t.live;
    s.object = nullptr;
    s.live = false;
    // The slot may be reused from now on; a handle holding generation 1 no longer matches once the
    // slot is at 2.
    ++s.generation;
    t.free.push_back(_handle.index);
}

void Object::MarkDestroyed() {
    _destroyed = true;
    Table& t = _table;
    Slot& s = t.slots[_handle.index];
    if (s.live) {
        s.live = false;
        --t.live;
    }
}

size_t Object::LiveCount() {
    return _table.live;
}

}  // namespace zb
