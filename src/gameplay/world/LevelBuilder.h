#pragma once
#include "src/gameplay/world/LevelBuildHooks.h"
#include "src/gameplay/world/LevelTemplate.h"

namespace zb {

class GameObject;

/// Turns a checked level template into objects under the level's root: the level facade, the
/// platforms with their walls and scenery, the kill zone under them, the player spawn point (and
/// the hero, through the hooks), the stage sequencer with its stages, enemies, key and med kit
/// spots and props, the ziplines with their poles and ropes, and on bonus levels the timer.
/// Run it inside Scene::Instantiate: it creates the sequencer before the stages, whose creation
/// step relies on it.
class LevelBuilder {
public:
    static constexpr float PoleHeight = 4.5f;
    /// How far in from a platform's edge the poles stand.
    static constexpr float PoleInset = 2.5f;
    static constexpr float WallHeight = 5.0f;
    /// The kill zone's top lies this far below the lowest platform.
    static constexpr float DeathZoneDepth = 12.0f;

    static void Build(GameObject& root, const LevelTemplate& level, const LevelBuildHooks& hooks = {});
};

}  // namespace zb
