#pragma once
#include "engine/scene/Component.h"

namespace zb {

/// Marks a stage's platform centre: its enemies are spawned as its children and spread around it.
class EnemyStage : public Component {};

}  // namespace zb
