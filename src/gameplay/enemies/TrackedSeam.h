#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zb {

/// A pointer to a seam interface that reads empty once the component serving it is destroyed,
/// like Ref. A seam served by something that is not a component is the caller's to keep alive.
template <class T>
class TrackedSeam {
public:
    TrackedSeam() = default;
    TrackedSeam(T* seam)
        : _seam(seam), _owner(dynamic_cast<Component*>(seam)), _tracked(_owner.get() != nullptr) {}  // NOLINT

    T* get() const { return (_seam && (!_tracked || _owner)) ? _seam : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* _seam = nullptr;
    Ref<Component> _owner;
    bool _tracked = false;
};

}  // namespace zb
