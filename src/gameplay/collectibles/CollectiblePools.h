#pragma once

namespace zb {

class ObjectPool;
class Scene;

/// Registers the "CoinPrefabs", "GemPrefabs" and "KeyPrefabs" pools of `pool`. Their members live
/// under one root object of `scene`, which should be the game scene: it outlives the levels, so
/// items survive level loads and are only ever taken back into their pools. Call it once the
/// scene's injection scope is installed, so every member is injected before it wakes. A pool
/// name already registered is left as it is (logged).
void InstallCollectiblePools(ObjectPool& pool, Scene& scene);

}  // namespace zb
