#pragma once
#include <functional>

namespace zb {

class GameObject;
class PlayerHealthController;
class Transform;

/// Gives a hero its health: the PlayerHealthController on `playerRoot` (the object the hero's
/// controller is on), the HealthBarUI above the head, and the med-kit pick-up with its heal
/// effect on `hip`. `healthUpgrade` answers the health table's value at the current health level.
/// Call it while the hero is being instantiated, so everything is injected before it wakes.
PlayerHealthController& AddPlayerHealth(GameObject& playerRoot, Transform& hip,
                                        std::function<float()> healthUpgrade);

}  // namespace zb
