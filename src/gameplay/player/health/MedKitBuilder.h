#pragma once
#include "engine/math/Vec3.h"

namespace zb {

class GameObject;

/// A med kit on a stage: a white case with red crosses, hovering over the spot `localPosition`
/// (on the platform's top, local to `stage`), on the item layer, with a trigger column tall
/// enough for the hero's lifted hip to pass through and the MedKit component.
GameObject* BuildMedKit(GameObject& stage, const Vec3& localPosition);

}  // namespace zb
