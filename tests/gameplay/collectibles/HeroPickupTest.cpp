#include "engine/pool/ObjectPool.h"
#include "src/gameplay/collectibles/Box.h"
#include "src/gameplay/collectibles/CollectedObject.h"
#include "src/gameplay/collectibles/CollectiblePools.h"
#include "src/gameplay/collectibles/PropBuilder.h"
#include "src/gameplay/player/controller/PlayerController.h"
#include "src/save/GameSaveManager.h"
#include "tests/gameplay/player_controller/HeroStage.h"

namespace zb::test {
namespace {

/// The real hero on its platform, with the item pools in its scene.
class HeroPickup : public HeroStage {
protected:
    ObjectPool pool{world};

    void SetUp() override {
        pool.Install();
        SetUpScene();
        InstallCollectiblePools(pool, scene);
        BuildHero();
        SetState(GameState::Gameplay);
        Simulate(0.5f);
    }
};

TEST_F(HeroPickup, RunningIntoALyingCoinCollectsItAndIntoACrateBreaksIt) {
    const Vec3 hip = HipPosition();
    // Coin and crate lie straight ahead on z, at 3 and 7 from the hip, so one run forward meets
    // both.
    auto* coin = pool.Spawn("CoinPrefabs", {hip.x, 1.0f, hip.z + 3})->GetComponent<CollectedObject>();
    coin->IsActive(true);
    LevelTemplate::Prop prop;
    prop.kind = "Box";
    prop.position = {hip.x, 0, hip.z + 7};
    // An empty crate keeps the balance check exact: the single coin gained can only be the lying
    // one.
    prop.isSpawnCoinsAndGems = false;
    Box* box = nullptr;
    scene.Instantiate("Stage", [&](GameObject& stage) { box = BuildProp(stage, prop)->GetComponent<Box>(); });
    Simulate(1.0f);
    ASSERT_TRUE(coin->isAvailableToCollect());
    const double coins = save->GetCurrency(CurrencyType::Soft);

    Press({0, 1});
    Simulate(4.0f);
    Release();
    EXPECT_EQ(save->GetCurrency(CurrencyType::Soft), coins + 1);
    EXPECT_FALSE(coin->gameObject().activeSelf());
    EXPECT_TRUE(box->isDestroy);
    EXPECT_EQ(Count(EventName::DestroyBox), 1);
}

}  // namespace
}  // namespace zb::test
