#pragma once
#include "engine/scene/Component.h"

namespace zb {

/// Where the hero starts a level: the builder places this point on the first stage and hands it
/// to the player hook, which builds the hero there.
class PlayerSpawn : public Component {
public:
    /// Degrees about +Y the hero faces at the start.
    float yaw = 0.0f;
};

}  // namespace zb
