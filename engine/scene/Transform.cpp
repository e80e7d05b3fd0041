/*
 * Works out world values by recursing up the parent chain and stores only local ones, so moving a
 * parent carries its subtree without touching the children. The setters turn a world value into
 * the parent's space before storing it. Hierarchy edits keep the parent pointer in step with the
 * parent's child list or the scene's root list, then mark the type registry's walk order stale and
 * report a layout change.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace zb {

Vec3 Transform::position() const {
    if (!_parent) return localPosition;
    return _parent->TransformPoint(localPosition);
}

void Transform::SetPosition(const Vec3& world) {
    localPosition = _parent ? _parent->InverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
    if (!_parent) return localRotation;
    return (_parent->rotation() * localRotation).Normalized();
}

void Transform::SetRotation(const Quat& world) {
    localRotation = _parent ? (Quat::Inverse(_parent->rotation()) * world).Normalized() : world.Normalized();
}

Vec3 Transform::lossyScale() const {
    if (!_parent) return localScale;
    // Multiplies axis by axis and ignores rotation, so a rotated child under an unevenly scaled
    // parent gets an approximation.
    return Vec3::Scale(_parent->lossyScale(), localScale);
}

void Transform::Rotate(const Vec3& e, bool world) {
    Quat q = Quat::Euler(e);
    // Multiplying on the left turns about world axes, on the right about the object's own.
    if (world)
        SetRotation(q * rotation());
    else
        localRotation = (localRotation * q).Normalized();
}

void Transform::LookAt(const Vec3& target, const Vec3& up) {
    Vec3 d = target - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (d.SqrLength() < 1e-12f) return;
    SetRotation(Quat::LookRotation(d, up));
}

Mat4 Transform::localToWorldMatrix() const {
    Mat4 local = Mat4::TRS(localPosition, localRotation, localScale);
    return _parent ? _parent->localToWorldMatrix() * local : local;
}

Vec3 Transform::TransformPoint(const Vec3& p) const {
    Vec3 v = localRotation * Vec3::Scale(localScale, p) + localPosition;
    return _parent ? _parent->TransformPoint(v) : v;
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    Vec3 p = _parent ? _parent->InverseTransformPoint(world) : world;
    Vec3 r = Quat::Inverse(localRotation) * (p - localPosition);
    // An axis scaled to zero cannot be inverted; it maps to 0 instead of infinity. With scale 2,
    // an offset of 6 gives 3.
    auto safe = [](float s) { return std::fabs(s) > 1e-9f ? 1.0f / s : 0.0f; };
    return {r.x * safe(localScale.x), r.y * safe(localScale.y), r.z * safe(localScale.z)};
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == _parent || newParent == this) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    // The world pose must be read before `_parent` changes, because all three getters go through
    // the old chain.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    bool wasActive = _gameObject.activeInHierarchy();
    _gameObject.NotifySubtreeChanged(SubtreeChange::Layout);  // the old parents lose it
    if (_parent) {
        auto& c = _parent->_children;
        c.erase(std::remove(c.begin(), c.end(), this), c.end());
    } else {
        _gameObject.scene().RemoveRoot(&_gameObject);
    }
    _parent = newParent;
    _gameObject.scene().world().typeRegistry().HierarchyChanged();
    if (_parent)
        _parent->_children.push_back(this);
    else
        _gameObject.scene().AddRoot(&_gameObject);
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vec3 ps = _parent ? _parent->lossyScale() : Vec3::One();
        // Divides out the new parent's scale: world scale 6 under a parent scaled 2 gives local 3.
        // Where the parent's axis is near zero, the world value is kept.
        auto div = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
        localScale = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    _gameObject.scene().OnHierarchyActiveChanged(_gameObject, wasActive);
    _gameObject.NotifySubtreeChanged(SubtreeChange::Layout);
}

int Transform::GetSiblingIndex() const {
    const auto& list = _parent ? _parent->_children : _gameObject.scene().RootTransforms();
    auto it = std::find(list.begin(), list.end(), this);
    // A transform missing from the list also gives 0, the same as the first sibling.
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    // Root objects have no sibling list here, so the call does nothing for them.
    if (!_parent) return;
    auto& c = _parent->_children;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
    // Clamped after the removal, so size() is the slot past the last sibling: with four children,
    // three remain and SetAsLastSibling's huge index becomes 3.
    index = std::clamp(index, 0, static_cast<int>(c.size()));
    c.insert(c.begin() + index, this);
    _gameObject.scene().world().typeRegistry().HierarchyChanged();
    _gameObject.NotifySubtreeChanged(SubtreeChange::Layout);
}

Transform* Transform::Find(const std::string& name) const {
    for (Transform* c : _children) {
        // A match deep under an earlier child wins over a later direct child.
        if (c->_gameObject.name == name) return c;
        if (Transform* f = c->Find(name)) return f;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& other) const {
    // Starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &other) return true;
    return false;
}

}  // namespace zb
