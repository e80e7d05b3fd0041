#pragma once
#include <cstdint>
#include <string>

namespace zb {

/// Index + generation into the object table; a stale handle resolves to nothing.
struct ObjectHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    constexpr bool operator==(const ObjectHandle&) const = default;
};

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
    static Object* Resolve(ObjectHandle h);
    /// Number of live objects (tests use it to check that nothing leaks).
    static size_t LiveCount();

protected:
    friend class Scene;
    void MarkDestroyed();

private:
    ObjectHandle _handle;
    bool _destroyed = false;  // mirrors the slot's live flag, so the hot loops need no table lookup
};

}  // namespace zb
