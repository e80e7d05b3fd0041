#pragma once
#include <string>
#include <vector>

#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace zb {

class GameObject;

/// Position, rotation and scale of a game object, relative to its parent. World values are
/// computed from the parent chain on demand (hierarchies here are shallow).
class Transform {
public:
    explicit Transform(GameObject& owner) : _gameObject(owner) {}

    GameObject& gameObject() const { return _gameObject; }

    Vec3 localPosition{};
    Quat localRotation{};
    Vec3 localScale{1, 1, 1};

    Vec3 position() const;
    void SetPosition(const Vec3& world);
    Quat rotation() const;
    void SetRotation(const Quat& world);
    Vec3 lossyScale() const;
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    Vec3 localEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vec3& e) { localRotation = Quat::Euler(e); }
    void SetEulerAngles(const Vec3& e) { SetRotation(Quat::Euler(e)); }

    Vec3 forward() const { return rotation() * Vec3::Forward(); }
    Vec3 right() const { return rotation() * Vec3::Right(); }
    Vec3 up() const { return rotation() * Vec3::Up(); }

    /// Rotates about world axes when `world`, else about the object's own axes (degrees).
    void Rotate(const Vec3& eulerDegrees, bool world = false);
    void Translate(const Vec3& delta) { SetPosition(position() + delta); }
    void LookAt(const Vec3& worldTarget, const Vec3& up = Vec3::Up());

    Mat4 localToWorldMatrix() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const { return Quat::Inverse(rotation()) * world; }

    Transform* parent() const { return _parent; }
    /// Re-parents; keeps the world pose when `worldPositionStays`.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return _children; }
    size_t childCount() const { return _children.size(); }
    Transform* GetChild(size_t i) const { return i < _children.size() ? _children[i] : nullptr; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    /// Depth-first search for a descendant by name.
    Transform* Find(const std::string& name) const;
    bool IsChildOf(const Transform& other) const;

private:
    friend class Scene;
    GameObject& _gameObject;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
};

}  // namespace zb
