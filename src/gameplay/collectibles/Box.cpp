/*
 * Breaks a crate on contact and throws out its contents. OnCollisionEnter filters the contact,
 * then runs the destruction, sound and event before any drops. Coins and gems leave one by one
 * through a routine, while a key is thrown immediately; both go through Throw, which takes items
 * from the named pools. The two drop flags are independent, so one box can give both.
 */
#include "src/gameplay/collectibles/Box.h"

#include "engine/log/Log.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/ObjectPool.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/core/EventManager.h"
#include "src/feedback/AudioSourceManager.h"
#include "src/gameplay/collectibles/Coin.h"
#include "src/gameplay/collectibles/Gem.h"
#include "src/gameplay/collectibles/Key.h"

namespace zb {

void Box::OnCollisionEnter(const Collision& collision) {
    if (!collision.gameObject || !GameLayers::InMask(_whatCanDestroy, collision.gameObject->layer) ||
        isDestroy)
        return;
    Destroy();
    if (_audioSourceManager) _audioSourceManager->BoxDestroy();
    EventManager::Raise(EventName::DestroyBox);
    if (_isSpawnCoinsAndGems) StartShared(DropCollectedObjects());
    if (_isSpawnKey) Throw(Key::_poolName);
}

Routine Box::DropCollectedObjects() {
    // Runs on the shared runner: a level load may take the box away mid-burst.
    Ref<Box> self = this;
    // The count is fixed for the whole burst, even if the field changes between waits. Zero or
    // less skips the loop, so the division below never sees 0.
    const int32_t count = _collectedObjectsCount;
    // self is tested after each wait and before any member is touched.
    for (int32_t i = 0; self && i < count; ++i) {
        // value() is below 1, so a ratio of 1 drops only coins and 0 only gems.
        Throw(random().value() < _coinsAndGemsRatio ? Coin::_poolName : Gem::_poolName);
        // Spreads the burst evenly: 0.1 s over 10 items is 0.01 s between throws.
        co_await Wait(_spawnTime / static_cast<float>(count));
    }
}

CollectedObject* Box::Throw(const std::string& pool) {
    ObjectPool* pools = world().services().TryResolve<ObjectPool>();
    if (!pools) {
        Log::Error("Box '" + gameObject().name + "': no object pooler; nothing drops");
        return nullptr;
    }
    const Vec3 at = _spawnPoint ? _spawnPoint->transform().position() : transform().position();
    // The item must be marked active after spawning, because its OnEnable clears that flag and
    // Reset ignores an inactive item.
    GameObject* go = pools->Spawn(pool, at);
    CollectedObject* item = go ? go->GetComponent<CollectedObject>() : nullptr;
    if (!item) return nullptr;
    item->IsActive(true);
    if (Rigidbody* body = item->_rigidbody.get())
        body->AddForce(GetRandomVector3(7, 7, 7, 7, 8, 13), ForceMode::Impulse);
    return item;
}

}  // namespace zb
