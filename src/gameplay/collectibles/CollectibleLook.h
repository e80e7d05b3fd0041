#pragma once
#include <memory>

namespace zb {

class Material;

/// The materials of the items, shared by every coin, gem and key so they draw together.
struct CollectibleLook {
    std::shared_ptr<Material> gold;     ///< coin face, key
    std::shared_ptr<Material> goldRim;  ///< the coin's raised centre, the key's bow
    std::shared_ptr<Material> gem;
    std::shared_ptr<Material> gemLight;  ///< the gem's upper half catches more light

    static CollectibleLook Create();
};

}  // namespace zb
