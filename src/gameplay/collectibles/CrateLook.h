#pragma once
#include <memory>

#include "engine/scene/Component.h"

namespace zb {

class Material;

/// The crates' materials, one set per level: it sits on the level's root, so every crate of the
/// level draws together and the set goes with the level.
class CrateLook : public Component {
public:
    std::shared_ptr<Material> planks;
    std::shared_ptr<Material> frame;

    /// The set of the level that `stage` belongs to (its parent), made on first use.
    static CrateLook& For(GameObject& stage);
};

}  // namespace zb
