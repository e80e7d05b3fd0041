#pragma once
#include "engine/scene/Component.h"

namespace zb {

/// Marks the trigger volume under the stages that fallen ragdolls drop into. Its object also
/// carries the tag "DeathTrigger", which the enemies' limbs and the hero's fall check look for.
class DeathTrigger : public Component {
public:
    static constexpr const char* Tag = "DeathTrigger";
};

}  // namespace zb
