#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zb {

class EnemyFacade;
class OffScreenIndicator;
class Transform;

/// The HUD's arrow toward the fight: while no live enemy is on the screen it points at the
/// nearest one to the hero, so a player who walked away from the enemies finds them again; while
/// one is in view it hides.
class EnemyPointer : public Component {
public:
    static constexpr float RescanSeconds = 0.25f;  ///< how often the live enemies are looked up
    static constexpr float ArrowSize = 110;        ///< canvas units

    Ref<OffScreenIndicator> indicator;

    /// The arrow (hidden) and this pointer under `parent`, a full-screen HUD rectangle.
    static EnemyPointer& Build(Transform& parent);

    void Update() override;

private:
    void Point(Transform* target);

    float _sinceScan = RescanSeconds;
    std::vector<Ref<EnemyFacade>> _enemies;
    std::vector<EnemyFacade*> _found;  // the rescan's scratch, kept for its capacity
};

}  // namespace zb
