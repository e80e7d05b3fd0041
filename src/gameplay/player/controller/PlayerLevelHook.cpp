/*
 * Builds the hero at a level's spawn point, parented to the level root, and returns the two
 * components of it that the level needs.
 */
#include "src/gameplay/player/controller/PlayerLevelHook.h"

#include "engine/scene/GameObject.h"
#include "src/gameplay/player/controller/PlayerBuilder.h"
#include "src/gameplay/player/controller/PlayerController.h"
#include "src/gameplay/player/skins/PlayerSkinController.h"
#include "src/gameplay/world/PlayerSpawn.h"

namespace zb {

LevelBuildHooks::Player BuildPlayerAtSpawn(GameObject& levelRoot, const PlayerSpawn& spawn) {
    // BuildPlayer takes a position relative to its parent, so the world position is converted
    // first.
    const Vec3 local = levelRoot.transform().InverseTransformPoint(spawn.transform().position());
    GameObject& hero = BuildPlayer(levelRoot.scene(), local, &levelRoot.transform(), spawn.yaw);
    return {hero.GetComponent<PlayerController>(), hero.GetComponent<PlayerSkinController>()};
}

}  // namespace zb
