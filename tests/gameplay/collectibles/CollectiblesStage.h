#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/pool/ObjectPool.h"
#include "src/core/level/LevelFacade.h"
#include "src/gameplay/GameLayers.h"
#include "src/gameplay/collectibles/Box.h"
#include "src/gameplay/collectibles/CollectedObject.h"
#include "src/gameplay/collectibles/CollectiblePools.h"
#include "src/gameplay/collectibles/PropBuilder.h"
#include "tests/ui/hud/HudFixture.h"

namespace zb::test {

/// The game scene's interface (HudFixture) with physics, the collectible pools, a walkable
/// platform whose top is at y = 0 and a level root to put props under. The hero is stood in for
/// by kinematic spheres on the hero's layer ("limbs"), moved by hand. Bus events are recorded.
class CollectiblesStage : public HudFixture {
protected:
    static constexpr const char* kCoins = "CoinPrefabs";
    static constexpr const char* kGems = "GemPrefabs";
    static constexpr const char* kKeys = "KeyPrefabs";

    PhysicsWorld& physics = PhysicsWorld::Install(world, loop);
    GameObject* platform = nullptr;
    std::vector<EventName> raised;

    CollectiblesStage() {
        Build();
        gameScope.Bind(*animator);
        InstallCollectiblePools(pool, game);
        platform = &game.CreateGameObject("Platform");
        platform->tag = "SurfaceToMove";
        platform->AddComponent<BoxCollider>(Vec3{30, 1, 30}, ColliderSettings{.center = {0, -0.5f, 0}});
        EventManager::SetRaiseObserver([this](EventName e) { raised.push_back(e); });
    }
    ~CollectiblesStage() override { EventManager::SetRaiseObserver({}); }

    /// A level root with its facade, as the level builder makes one (the newest level).
    GameObject& NewLevel(const std::string& name = "Level") {
        return game.Instantiate(name, [](GameObject& root) { root.AddComponent<LevelFacade>(); });
    }

    /// A crate from the prop hook under a stage of `level`, at `position` on the platform.
    Box& BuildBox(GameObject& level, const Vec3& position, float ratio = 1.0f, bool key = false) {
        LevelTemplate::Prop prop;
        prop.kind = "Box";
        prop.position = position;
        prop.coinsAndGemsRatio = ratio;
        prop.isSpawnKey = key;
        Box* box = nullptr;
        game.Instantiate(
            "Stage", [&](GameObject& stage) { box = BuildProp(stage, prop)->GetComponent<Box>(); },
            &level.transform());
        return *box;
    }

    /// One of the hero's limbs: a sphere on the hero's layer, kinematic (moved by hand) or
    /// dynamic (falling; a static prop only feels a moving body).
    GameObject& Limb(const Vec3& at, bool kinematic = true) {
        GameObject& go = game.CreateGameObject("HeroLimb");
        go.layer = GameLayers::Hero;
        go.transform().SetPosition(at);
        go.AddComponent<Rigidbody>(RigidbodySettings{.isKinematic = kinematic});
        go.AddComponent<SphereCollider>(0.3f);
        return go;
    }

    /// An item taken from `poolName` at `at` and put in play, as a thrower does.
    CollectedObject& Spawn(const char* poolName, const Vec3& at) {
        auto* item = pool.Spawn(poolName, at)->GetComponent<CollectedObject>();
        item->IsActive(true);
        return *item;
    }

    /// Frames until `item` has landed (at most three seconds).
    bool Land(const CollectedObject& item) {
        for (int i = 0; i < 180 && !item.isAvailableToCollect(); ++i) Frames(1);
        return item.isAvailableToCollect();
    }

    size_t Out(const char* poolName) const {
        return pool.MemberCount(poolName) - pool.AvailableCount(poolName);
    }
    int Raised(EventName e) const { return static_cast<int>(std::count(raised.begin(), raised.end(), e)); }
    static bool Resting(const CollectedObject& item) { return !item.gameObject().activeSelf(); }
};

}  // namespace zb::test
