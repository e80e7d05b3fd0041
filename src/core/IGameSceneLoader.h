#pragma once

namespace zb {

/// The one thing start-up needs from the content loader: load the game scene.
class IGameSceneLoader {
public:
    virtual ~IGameSceneLoader() = default;
    virtual void LoadGameScene() = 0;
};

}  // namespace zb
