#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zb {

/// Index + generation into the object table; a stale handle resolves to nothing.
struct ObjectHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    constexpr bool operator==(const ObjectHandle&) const = default;
};

class Object;

namespace detail {
// The slot table is single-threaded like the rest of the scene.
struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 1;
    bool live = false;
};
struct ObjectTable {
    std::vector<ObjectSlot> slots;
    std::vector<uint32_t> free;
    size_t live = 0;
};
}  // namespace detail

/// Base of everything that lives in a scene (game objects and components). Registers itself in a
/// slot table so `Ref<T>` can tell a live object from a destroyed one without owning it.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectHandle handle() const { return _handle; }
    /// True from the moment Destroy was called on this object (memory is freed at end of frame).
    bool IsDestroyed() const { return _destroyed; }

    /// Resolves a handle; nullptr when the object was destroyed (or destroy was requested).
    /// Inline: every Ref read comes through here.
    static Object* Resolve(ObjectHandle h) {
        if (h.index >= _table.slots.size()) return nullptr;
        const Slot& s = _table.slots[h.index];
        return (s.generation == h.generation && s.live) ? s.object : nullptr;
    }
    /// Number of live objects (tests use it to check that nothing leaks).
    static size_t LiveCount();

protected:
    friend class Scene;
    void MarkDestroyed();

private:
    using Slot = detail::ObjectSlot;
    using Table = detail::ObjectTable;
    // Constant-initialised, so it is there before any object and outlives them all.
    static constinit inline Table _table;

    ObjectHandle _handle;
    bool _destroyed = false;  // mirrors the slot's live flag, so the hot loops need no table lookup
};

}  // namespace zb
