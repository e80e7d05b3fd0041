#pragma once
#include "engine/scene/Component.h"

namespace zb {

class IGameSceneLoader;

/// The bootstrap scene's start: frame rate, event bus, then the game scene.
class GameInitializer : public Component {
public:
    void Construct(IGameSceneLoader& contentLoader);
    void Inject(const Container& container) override;

    /// Run once by the app right after the project scope is installed.
    void Init();

private:
    IGameSceneLoader* contentLoader = nullptr;  // a project-scope service; outlives this object
};

}  // namespace zb
