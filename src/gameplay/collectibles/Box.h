#pragma once
#include <cstdint>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "src/gameplay/collectibles/DestructibleObject.h"

namespace zb {

class CollectedObject;

/// A wooden crate. The hero's first hit breaks it: it raises DestroyBox and throws out a burst
/// of coins and gems, and a chest key when it holds one.
class Box : public DestructibleObject {
public:
    /// Breaks on the first contact with a layer of _whatCanDestroy.
    void OnCollisionEnter(const Collision& collision) override;

    /// Throws _collectedObjectsCount items from _spawnPoint over _spawnTime (scaled); each is a
    /// coin with a chance of _coinsAndGemsRatio, else a gem. Stops once the box is gone.
    Routine DropCollectedObjects();

    bool _isSpawnCoinsAndGems = true;
    bool _isSpawnKey = false;
    float _coinsAndGemsRatio = 1.0f;  ///< chance that a dropped item is a coin, 0 to 1
    float _spawnTime = 0.1f;
    int32_t _collectedObjectsCount = 10;
    Ref<GameObject> _spawnPoint;

private:
    /// An item from `pool` at the spawn point, in play, thrown upward and outward.
    CollectedObject* Throw(const std::string& pool);
};

}  // namespace zb
