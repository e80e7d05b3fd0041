#pragma once
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/SpriteAtlas.h"

namespace zb {

class MetaBuilding;
class MetaConfig;
class MetaManager;
class Scene;
class Transform;

/// Holds the pictures of the town's variants (drawn from their models) for as long as the town lives.
class TownPictures : public Component {
public:
    SpriteAtlas atlas{1024, 1024};
    static constexpr int PictureSize = 192;
};

/// Builds the town area of the game scene: the island with its street and square, the lots with
/// their four models each, the next-lot marker and the celebration, the town's light, and the
/// controller, and aims the town camera view at it.
class TownBuilder {
public:
    /// `lotCount` lots (the save manager's building count), priced by `config`.
    static MetaManager& Build(Scene& scene, Transform* parent, int lotCount,
                              std::shared_ptr<const MetaConfig> config);
    /// Draws every lot's three variant pictures from its models (done once, the first time the
    /// town is built; the pictures live in a TownPictures beside the controller).
    static void DrawPictures(MetaManager& town);
};

}  // namespace zb
