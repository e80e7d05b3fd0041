#pragma once
#include <array>
#include <span>

#include "engine/math/Vec3.h"
#include "engine/physics/ContactPoint.h"

namespace zb {

class Collider;
class Rigidbody;
class GameObject;

/// A contact report handed to OnCollisionEnter, seen from the receiving side. Pointers are valid
/// for the duration of the call only.
struct Collision {
    static constexpr int kMaxContacts = 8;

    Collider* collider = nullptr;      ///< the other collider
    Rigidbody* rigidbody = nullptr;    ///< the other collider's body; nullptr for static ground
    GameObject* gameObject = nullptr;  ///< the other collider's object
    Collider* thisCollider = nullptr;  ///< the receiving side's collider
    /// Total impulse the solver applied to resolve this pair during the step, N·s, acting on the
    /// receiving side. Its length is the strength of the hit.
    Vec3 impulse{};
    /// Velocity of the other body relative to this one just before the step, m/s.
    Vec3 relativeVelocity{};
    std::array<ContactPoint, kMaxContacts> points{};
    int contactCount = 0;

    std::span<const ContactPoint> contacts() const {
        return {points.data(), static_cast<size_t>(contactCount)};
    }
};

}  // namespace zb
