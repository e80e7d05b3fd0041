#pragma once
#include <string>

#include "engine/ui/Sprite.h"
#include "src/save/SkinType.h"

namespace zb {

class World;

/// The shops' pictures by name. A name the interface atlas lacks (the shop data's slot and coin
/// pictures) falls back to the nearest painted icon, so the shop still reads without them.
class ShopSprites {
public:
    static Sprite Get(World& world, const std::string& name);
    /// The picture of one skin, made from its model (the type's silhouette when it has none).
    static Sprite Skin(World& world, SkinType type, int id);
};

}  // namespace zb
