#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zb {

class EnemyFacade;

/// The spawn handle on an enemy's root object: stages keep a list of these and reach the enemy
/// through its facade.
class Enemy : public Component {
public:
    Ref<zb::EnemyFacade> EnemyFacade;
};

}  // namespace zb
