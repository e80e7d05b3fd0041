#pragma once
#include "engine/physics/ColliderSettings.h"
#include "engine/physics/ColliderShape.h"
#include "engine/scene/Component.h"

namespace zb {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct ColliderRecord;
class PhysicsWorldImpl;
}  // namespace detail

/// Base of the collider kinds. A collider belongs to the nearest Rigidbody on its object or an
/// ancestor (children colliders of a body form one compound shape); with none it is static
/// ground, which follows its Transform when moved. It joins the world of its World's
/// PhysicsWorld while active and enabled. Shapes take the object's scale when they join; later
/// scale changes need a re-enable. A trigger riding a body moves with it but does not add to
/// its shape or mass. Friction and bounciness of a body come from its first solid collider.
class Collider : public Component {
public:
    explicit Collider(ColliderSettings settings = {});
    ~Collider() override;

    bool isTrigger() const { return _settings.isTrigger; }
    void SetTrigger(bool trigger);
    const Vec3& center() const { return _settings.center; }
    void SetCenter(const Vec3& center);
    float friction() const { return _settings.friction; }
    void SetFriction(float friction);
    float bounciness() const { return _settings.bounciness; }
    void SetBounciness(float bounciness);
    const ColliderSettings& settings() const { return _settings; }

    /// The body this collider moves with while it is in the world; nullptr when static.
    Rigidbody* attachedRigidbody() const;

    /// Geometry in the object's local space, before scale.
    virtual ColliderShape shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// Subclasses call this after changing their geometry.
    void ShapeChanged();

private:
    friend class detail::PhysicsWorldImpl;
    ColliderSettings _settings;
    detail::PhysicsWorldImpl* _physics = nullptr;
    detail::ColliderRecord* _record = nullptr;
};

}  // namespace zb
