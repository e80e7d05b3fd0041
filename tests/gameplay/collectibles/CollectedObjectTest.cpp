/*
 * Follows a dropped item from the pool to the save: it is spawned, lands, is touched by a limb,
 * credits its currency and goes back to its pool. Landing comes first, because an entry before it
 * collects nothing, so the tests wait on Land before they place the limb that should collect.
 * Balances live in the save and carry over, so they are compared with a value read beforehand. The
 * last test covers what a level load does to items still out.
 */
#include <string>

#include "src/gameplay/collectibles/Coin.h"
#include "src/gameplay/collectibles/Gem.h"
#include "src/gameplay/collectibles/Key.h"
#include "tests/gameplay/collectibles/CollectiblesStage.h"

namespace zb::test {
namespace {

class CollectedObjectTest : public CollectiblesStage {
protected:
    void SetUp() override { Frames(1); }  // the currency animator wakes and makes its icon pools

    /// A limb placed inside the item's trigger but clear of its body, so it does not push it.
    static Vec3 Beside(const CollectedObject& item) { return item.transform().position() + Vec3{0.7f, 0, 0}; }
};

TEST_F(CollectedObjectTest, AnEntryBeforeLandingDoesNotCollectButTheNextEntryAfterLandingDoes) {
    const double coins = save->GetCurrency(CurrencyType::Soft);
    CollectedObject& coin = Spawn(kCoins, {0, 3, 0});
    // This limb is kinematic and stays at height 3 while the coin falls out of reach, so moving it
    // beside the landed coin later counts as a new entry.
    GameObject& limb = Limb({0.7f, 3, 0});  // the hero swings through it in mid-air
    Frames(2);
    EXPECT_FALSE(coin.isAvailableToCollect());
    ASSERT_TRUE(Land(coin));
    EXPECT_EQ(save->GetCurrency(CurrencyType::Soft), coins);
    EXPECT_FALSE(Resting(coin));

    limb.transform().SetPosition(Beside(coin));
    Frames(2);
    EXPECT_EQ(save->GetCurrency(CurrencyType::Soft), coins + 1);
    EXPECT_TRUE(Resting(coin));
    EXPECT_EQ(Out(kCoins), 0u);
}

TEST_F(CollectedObjectTest, EachKindCreditsItsOwnCurrencyAndAKeyIsOneKeyWhateverItsAmount) {
    struct Case {
        const char* pool;
        int amount;
        double soft, hard;
        int keys;
        const char* sound;
        const char* icons;
    };
    // The key row has an amount of 5 but expects a single key, while coins and gems credit their
    // full amount of 3 and 2.
    const Case cases[] = {
        {kCoins, 3, 3, 0, 0, "CoinCollectedSound", CurrencyAnimator::CoinIconsPool},
        {kGems, 2, 0, 2, 0, "GemCollectedSound", CurrencyAnimator::GemIconsPool},
        {kKeys, 5, 0, 0, 1, "KeyCollectedSound", CurrencyAnimator::KeyIconsPool},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pool);
        const double soft = save->GetCurrency(CurrencyType::Soft),
                     hard = save->GetCurrency(CurrencyType::Hard);
        const int keys = save->GetKeyForChest();
        CollectedObject& item = Spawn(c.pool, {0, 1, 0});
        item._amount = c.amount;
        ASSERT_TRUE(Land(item));
        // Drops whatever was recorded during the fall, so the counts below belong to the pick-up
        // alone.
        sounds.clear();
        pulses.clear();
        GameObject& limb = Limb(Beside(item));
        Frames(3);
        EXPECT_EQ(save->GetCurrency(CurrencyType::Soft) - soft, c.soft);
        EXPECT_EQ(save->GetCurrency(CurrencyType::Hard) - hard, c.hard);
        EXPECT_EQ(save->GetKeyForChest() - keys, c.keys);
        EXPECT_EQ(Count(sounds, c.sound), 1);
        EXPECT_EQ(Count(pulses, "CollectSomething"), 1);
        EXPECT_EQ(Out(c.icons), 1u) << "one icon flies to the counter";
        EXPECT_TRUE(Resting(item));
        // The next item spawns at the same spot, and a limb left there would be in its trigger
        // while it falls.
        game.Destroy(limb);
        Seconds(2);  // the icon lands
    }
}

TEST_F(CollectedObjectTest, LimbsEnteringTogetherCollectOnce) {
    const double coins = save->GetCurrency(CurrencyType::Soft);
    CollectedObject& coin = Spawn(kCoins, {0, 1, 0});
    ASSERT_TRUE(Land(coin));
    const Vec3 at = coin.transform().position();
    // Three limbs on three sides are placed with no frame between them, so they are all inside the
    // trigger at the first step that sees them.
    Limb(at + Vec3{0.7f, 0, 0});
    Limb(at + Vec3{-0.7f, 0, 0});
    Limb(at + Vec3{0, 0, 0.7f});
    Frames(3);
    EXPECT_EQ(save->GetCurrency(CurrencyType::Soft), coins + 1);
    EXPECT_EQ(Out(kCoins), 0u);
}

TEST_F(CollectedObjectTest, ALevelLoadReturnsTheItemsOfEarlierLevelsAndKeepsTheKeyTheNewLevelLaidOut) {
    GameObject& old = NewLevel("Old");
    CollectedObject& lying = Spawn(kCoins, {2, 1, 0});
    CollectedObject& thrown = Spawn(kGems, {-2, 1, 0});
    // Laid out by the old level but never landed (not yet in play).
    GameObject* unlanded = pool.Spawn(kKeys, {0, 40, 0});
    ASSERT_TRUE(Land(lying));
    thrown._rigidbody->AddForce({0, 30, 0}, ForceMode::Impulse);  // still in the air at the load
    Frames(2);

    game.Destroy(old);
    NewLevel("New");
    auto& stageKey = *pool.Spawn(kKeys, {4, 0.5f, 0})->GetComponent<CollectedObject>();
    ASSERT_TRUE(Land(stageKey)) << "the curtains are still opening when it lands";
    Raise(EventName::LevelLoaded);

    // Destroying the old level root does not destroy these items, as they are still read here; the
    // LevelLoaded event is what sends them back.
    EXPECT_TRUE(Resting(lying));
    EXPECT_TRUE(Resting(thrown));
    EXPECT_FALSE(unlanded->activeSelf());
    EXPECT_EQ(Out(kCoins), 0u);
    EXPECT_EQ(Out(kGems), 0u);
    // Two keys were taken out, so a count of one means the unlanded key returned and the new
    // level's key stayed.
    ASSERT_EQ(Out(kKeys), 1u);
    EXPECT_FALSE(Resting(stageKey));

    // The kept key still collects, and once back in its pool the next load leaves it there.
    const int keys = save->GetKeyForChest();
    Limb(Beside(stageKey));
    Frames(3);
    EXPECT_EQ(save->GetKeyForChest(), keys + 1);
    NewLevel("Next");
    Raise(EventName::LevelLoaded);
    EXPECT_EQ(Out(kKeys), 0u);
    EXPECT_EQ(pool.AvailableCount(kKeys), pool.MemberCount(kKeys));
}

}  // namespace
}  // namespace zb::test
