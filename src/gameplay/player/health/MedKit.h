#pragma once
#include <cstdint>

#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

namespace zb {

class Collider;

/// A med kit lying on a stage: it spins about the vertical and, when the hero's body enters its
/// trigger, hands itself to the hero's pick-up (PlayerTrigger). Taken, it flies to the hero and
/// shrinks to nothing; the object stays, invisible, with its trigger off.
class MedKit : public Component {
public:
    static constexpr float ApplySeconds = 0.3f;

    float _rotateSpeed = 90.0f;  ///< degrees per second
    int32_t HealthCount = 100;   ///< health restored

    /// Taken: the trigger goes off (so it is taken once), then it moves to `point` while it
    /// shrinks to zero.
    void Apply(const Vec3& point);
    /// Whether it can still be taken (its trigger is on).
    bool available() const;

    void Update() override;
    /// A collider of the hero's body entered: its pick-up takes this kit.
    void OnTriggerEnter(Collider& other) override;

private:
    Collider* trigger() const;
};

}  // namespace zb
