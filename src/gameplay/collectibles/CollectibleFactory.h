#pragma once
#include <functional>

namespace zb {

class GameObject;
class Scene;
class Transform;
struct CollectibleLook;

/// Builds the pooled items: a small body on the item layer that slides but never rolls, a wider
/// trigger the hero collects it through, and a spinning model. Each is one instantiation, so its
/// components are injected from the scene's scope before they wake.
class CollectibleFactory {
public:
    static constexpr float BodyRadius = 0.3f;
    /// Wide enough that the hero's legs reach it before they kick the item away.
    static constexpr float TriggerRadius = 0.8f;
    static constexpr float Mass = 2.0f;
    /// Keeps a burst from a box mostly on its platform.
    static constexpr float Drag = 0.4f;

    /// A spinning gold coin.
    static GameObject& BuildCoin(Scene& scene, Transform* parent, const CollectibleLook& look);
    /// A cyan double-cone gem.
    static GameObject& BuildGem(Scene& scene, Transform* parent, const CollectibleLook& look);
    /// A golden key standing on its edge.
    static GameObject& BuildKey(Scene& scene, Transform* parent, const CollectibleLook& look);

private:
    template <class Item>
    static GameObject& Build(Scene& scene, Transform* parent, const char* name, float spinSpeed,
                             const std::function<void(GameObject& model)>& buildModel);
};

}  // namespace zb
