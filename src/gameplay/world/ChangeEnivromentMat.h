#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zb {

class EnvironmentPalette;
class LevelManager;
class MeshRenderer;

/// Re-skins a level's static scenery for the environment around it after every level load: the
/// towers take the environment's building texture, the platform tops its nature texture and the
/// platform sides the texture the palette pairs with that one.
class ChangeEnivromentMat : public Component {
public:
    LevelManager* levelManager = nullptr;
    /// Turns texture names into textures (nullptr: nothing changes).
    EnvironmentPalette* palette = nullptr;
    std::vector<Ref<MeshRenderer>> skyscrapers;
    std::vector<Ref<MeshRenderer>> islands;
    std::vector<Ref<MeshRenderer>> edges;

    void Construct(LevelManager* levelManager, EnvironmentPalette* palette);
    void Inject(const Container& container) override;
    /// Subscribes SetMainTexture to LevelLoaded.
    void Awake() override;
    /// A texture the environment leaves out keeps the previous one.
    void SetMainTexture();
};

}  // namespace zb
