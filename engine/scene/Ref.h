#pragma once
#include "engine/scene/Object.h"

namespace zb {

/// A weak handle to a scene object. Reads empty once its target is destroyed (from the Destroy
/// call on), so holding one never dangles.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) : _ptr(target), _handle(target ? target->handle() : ObjectHandle{}) {}  // NOLINT
    Ref(T& target) : Ref(&target) {}                                                       // NOLINT
    template <class U>
    Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT

    T* get() const { return (_ptr && Object::Resolve(_handle)) ? _ptr : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    void reset() { *this = Ref(); }

private:
    T* _ptr = nullptr;
    ObjectHandle _handle;
};

}  // namespace zb
