/*
 * Breaks crates by dropping hero limbs on them, then reads what left the pools and which events,
 * sounds and pulses were recorded. Apart from the random vector test, which samples the crate's
 * method directly, a test builds a crate under the level made in SetUp, lets a frame pass, calls
 * Smash and runs enough time for the burst or the piece timer. The pools are shared by the crates
 * of a test, so counts for a later crate are taken as differences.
 */
#include <cmath>
#include <vector>

#include "engine/physics/Collider.h"
#include "tests/gameplay/collectibles/CollectiblesStage.h"

namespace zb::test {
namespace {

class BoxTest : public CollectiblesStage {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    GameObject* level = nullptr;

    void SetUp() override {
        level = &NewLevel();
        Frames(1);
    }

    /// The hero comes down on the crate with `limbs` limbs landing in the same step; they are
    /// taken away a moment later, so they collect nothing.
    void Smash(Box& box, int limbs = 1) {
        const Vec3 top = box.transform().position() + Vec3{0, 1.2f, 0};
        std::vector<GameObject*> hero;
        // Limbs start at one height, 2.2 above the crate's origin, so they fall side by side: two
        // of them sit at x offsets -0.15 and 0.20.
        for (int i = 0; i < limbs; ++i)
            hero.push_back(&Limb(top + Vec3{0.35f * static_cast<float>(i) - 0.15f, 1.0f, 0}, false));
        // Gives up after 120 frames, two seconds at 60 a second, without failing; a caller that
        // depends on the break has to check isDestroy itself.
        for (int i = 0; i < 120 && !box.isDestroy; ++i) Frames(1);
        for (GameObject* limb : hero) game.Destroy(*limb);
    }
};

TEST_F(BoxTest, ABoxHitTwiceBreaksOnceWithOneBurst) {
    Box& box = BuildBox(*level, {3, 0, 0});
    Frames(1);
    EXPECT_TRUE(box._solid->activeSelf());
    EXPECT_FALSE(box._destroyed->activeSelf());

    Smash(box, 2);
    ASSERT_TRUE(box.isDestroy);
    Seconds(0.5);
    Smash(box);  // again, where the crate stood
    Seconds(0.5);

    EXPECT_EQ(Raised(EventName::DestroyBox), 1);
    EXPECT_EQ(Count(sounds, "BoxDestroy"), 1);
    EXPECT_EQ(Count(pulses, "BoxDestroy"), 1);
    // BuildBox defaults to a ratio of 1, so the whole burst of ten is coins.
    EXPECT_EQ(Out(kCoins), 10u);
    EXPECT_FALSE(box._solid->activeSelf());
    EXPECT_FALSE(box._destructionTrigger->enabled());
}

TEST_F(BoxTest, TheRatioPicksCoinsOrGemsAndAKeyBoxAddsOneKey) {
    struct Case {
        float ratio;
        bool key;
        size_t coins, gems, keys;
    };
    const Case cases[] = {
        {1.0f, false, 10, 0, 0},
        {0.0f, true, 0, 10, 1},
    };
    // The step is added before use, so the crates stand at x = 0 and x = 6, clear of each other.
    float x = -6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        // Items of the earlier crate are still out: the second case starts with ten coins out and
        // expects no more of them.
        const size_t coins = Out(kCoins), gems = Out(kGems), keys = Out(kKeys);
        Box& box = BuildBox(*level, {x += 6, 0, 6}, c.ratio, c.key);
        Frames(1);
        Smash(box);
        Seconds(0.5);
        EXPECT_EQ(Out(kCoins) - coins, c.coins);
        EXPECT_EQ(Out(kGems) - gems, c.gems);
        EXPECT_EQ(Out(kKeys) - keys, c.keys);
    }
    // Between the two ends both kinds come out.
    const size_t coins = Out(kCoins), gems = Out(kGems);
    Box& mixed = BuildBox(*level, {-6, 0, -6}, 0.5f);
    Frames(1);
    Smash(mixed);
    Seconds(0.5);
    EXPECT_GT(Out(kCoins), coins);
    EXPECT_GT(Out(kGems), gems);
    // The split at 0.5 is left open; only the total of ten is fixed.
    EXPECT_EQ(Out(kCoins) - coins + Out(kGems) - gems, 10u);
}

TEST_F(BoxTest, DroppedItemsFlyOutAndLandOnThePlatform) {
    Box& box = BuildBox(*level, {0, 0, 0});
    Frames(1);
    Smash(box);
    Seconds(3);
    int landed = 0;
    for (CollectedObject* item : game.FindObjectsOfType<CollectedObject>()) {
        const Vec3 p = item->transform().position();
        // The platform reaches 15 from its centre, so a limit of 11 counts only items that landed
        // well inside the edge.
        landed += item->isAvailableToCollect() && std::fabs(p.x) < 11 && std::fabs(p.z) < 11;
        EXPECT_GT(std::hypot(p.x, p.z), 0.2f) << "thrown outward, not left in a heap";
    }
    EXPECT_EQ(landed, 10);
}

// Adds the parameter through WithParamInterface because BoxTest already brings in the gtest base
// class; TestWithParam would bring in a second one.
class PieceTimingTest : public BoxTest, public ::testing::WithParamInterface<float> {};

TEST_P(PieceTimingTest, PiecesFlyApartThenVanishInOrderFromOneAndAHalfSecondsInScaledTime) {
    Box& box = BuildBox(*level, {0, 0, 0});
    Frames(1);
    Smash(box);
    // Set only after the crate broke, so the fall in Smash runs at normal speed and fits its frame
    // limit at either scale.
    world.time().timeScale = GetParam();
    const double broke = Now();
    const size_t n = box._destroyedParts.size();
    ASSERT_GE(n, 6u);
    ASSERT_LE(n, 8u);
    std::vector<Vec3> start;
    for (const Ref<GameObject>& part : box._destroyedParts) start.push_back(part->transform().position());

    // Minus one marks a piece that has not been seen hidden yet.
    std::vector<double> gone(n, -1);
    std::vector<Vec3> moved(n);
    while (Now() - broke < 4.0) {
        Frames(1);
        for (size_t i = 0; i < n; ++i) {
            GameObject& part = *box._destroyedParts[i];
            // Overwritten each frame until 0.3 s, so it ends up holding the last offset from that
            // early stretch of flight.
            if (Now() - broke < 0.3) moved[i] = part.transform().position() - start[i];
            if (gone[i] < 0 && !part.activeSelf()) gone[i] = Now() - broke;
        }
    }
    // A draw of its own for every piece: no two fly off the same way.
    for (size_t i = 0; i < n; ++i) {
        EXPECT_GT(moved[i].Length(), 0.2f) << i;
        for (size_t j = 0; j < i; ++j) EXPECT_GT((moved[i] - moved[j]).Length(), 0.01f) << i << " " << j;
    }
    // Two frames of scaled time, as the moments are read only at frame ends: about 0.033 s at
    // scale 1 and 0.01 s at 0.3.
    const double slack = 2 * kFrame * GetParam();
    EXPECT_NEAR(gone[0], box._timeToDeactivateDestroyedPart, slack);
    for (size_t i = 1; i < n; ++i) {
        SCOPED_TRACE(i);
        ASSERT_GE(gone[i], 0) << "still shown";
        // Each piece goes 0.1 to 0.2 s after the one before. With the first at 1.5 s and eight
        // pieces, the last is gone by about 2.9 s, inside the four seconds watched.
        EXPECT_GE(gone[i] - gone[i - 1], 0.1 - slack);
        EXPECT_LE(gone[i] - gone[i - 1], 0.2 + slack);
    }
}

INSTANTIATE_TEST_SUITE_P(TimeScales, PieceTimingTest, ::testing::Values(1.0f, 0.3f));

TEST_F(BoxTest, ALevelUnloadedMidBurstStopsTheBoxRoutines) {
    Box& box = BuildBox(*level, {0, 0, 0});
    box._spawnTime = 1.0f;  // a slow burst, so the level goes while it runs
    Frames(1);
    Smash(box);
    Seconds(0.3);
    const size_t thrown = Out(kCoins);
    // Proves the burst is under way but unfinished; otherwise the equal count at the end would
    // also hold for a burst that never began or was already over.
    ASSERT_GT(thrown, 0u);
    ASSERT_LT(thrown, 10u);
    game.Destroy(*level);
    Seconds(3);  // past the pieces' timer as well
    EXPECT_EQ(Out(kCoins), thrown);
}

TEST_F(BoxTest, RandomVectorsSpanTheirRangesOnTheRightAxes) {
    struct Case {
        float back, forward, left, right, minUp, maxUp;
        Vec3 lo, hi;
    };
    // Back and forward bound z below and above, left and right do the same for x, and the up pair
    // bounds y directly. In the first row back 2 and right 3 give z from -2 to 0 and x from 0 to
    // 3.
    const Case cases[] = {
        {2, 0, 0, 3, 5, 6, {0, 5, -2}, {3, 6, 0}},
        {0, 4, 1, 0, -1, 1, {-1, -1, 0}, {0, 1, 4}},
        {7, 7, 7, 7, 8, 13, {-7, 8, -7}, {7, 13, 7}},
    };
    Box& box = BuildBox(*level, {0, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.back);
        Vec3 seenLo{1e9f, 1e9f, 1e9f}, seenHi{-1e9f, -1e9f, -1e9f};
        for (int i = 0; i < 2000; ++i) {
            const Vec3 v = box.GetRandomVector3(c.back, c.forward, c.left, c.right, c.minUp, c.maxUp);
            seenLo = {std::min(seenLo.x, v.x), std::min(seenLo.y, v.y), std::min(seenLo.z, v.z)};
            seenHi = {std::max(seenHi.x, v.x), std::max(seenHi.y, v.y), std::max(seenHi.z, v.z)};
        }
        // The extremes seen must come within 15% of the widest range: 0.45 in the first row, where
        // x spans 3, and 2.1 in the last, where x and z span 14.
        const float margin = 0.15f * std::max({c.hi.x - c.lo.x, c.hi.y - c.lo.y, c.hi.z - c.lo.z});
        for (int axis = 0; axis < 3; ++axis) {
            SCOPED_TRACE(axis);
            // Indexing from x relies on Vec3 keeping x, y and z as adjacent floats in that order.
            const float lo = (&c.lo.x)[axis], hi = (&c.hi.x)[axis];
            EXPECT_GE((&seenLo.x)[axis], lo - 1e-4f);
            EXPECT_LE((&seenHi.x)[axis], hi + 1e-4f);
            EXPECT_LT((&seenLo.x)[axis], lo + margin);
            EXPECT_GT((&seenHi.x)[axis], hi - margin);
        }
    }
}

}  // namespace
}  // namespace zb::test
