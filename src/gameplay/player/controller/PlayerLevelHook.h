#pragma once
#include "src/gameplay/world/LevelBuildHooks.h"

namespace zb {

class GameObject;
class PlayerSpawn;

/// The level builder's player hook: builds the hero (BuildPlayer) under the level root at the
/// spawn point, facing its yaw, and hands back its controller and skin controller.
LevelBuildHooks::Player BuildPlayerAtSpawn(GameObject& levelRoot, const PlayerSpawn& spawn);

}  // namespace zb
