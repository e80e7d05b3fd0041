#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zb {

class Collider;

/// The invisible walls around a stage platform. With the remote "Suicide" switch on they become
/// triggers, so the hero and the enemies can fall off.
class WallColliders : public Component {
public:
    std::vector<Ref<Collider>> _colliders;

    /// Reads RemoteConfigs::Suicide once, here.
    void Awake() override;
};

}  // namespace zb
