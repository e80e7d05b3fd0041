#pragma once
#include "src/gameplay/world/LevelTemplate.h"

namespace zb {

class GameObject;

/// Builds a level's smashable prop under `stage` at its spot (the level builder's prop hook): for
/// "Box", a wooden crate standing on the platform with its broken model of eight pieces, its
/// splinter burst and what it drops. nullptr for a kind it does not know.
GameObject* BuildProp(GameObject& stage, const LevelTemplate::Prop& prop);

}  // namespace zb
