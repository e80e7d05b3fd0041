/*
 * Checks how many icons a collected reward sends up, how large they are, when they land and what
 * the counter does on landing. The tests run on the interface the fixture builds, call
 * AnimateCollected and step frames by hand. Icons are found by their pool's name among the
 * children of the bar, while landings are read from the fixture's recorded sounds and pulses.
 * AnimateCollected has two forms, and the argument type picks one: a double is an amount, an int
 * is a plain icon count.
 */
#include <map>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "tests/ui/hud/HudFixture.h"

namespace zb::test {
namespace {

class CurrencyAnimatorTest : public HudFixture {
protected:
    const Vec3 start{540, 700, 0};  // screen pixels, mid-screen below the bar

    // The bar stays closed until LevelLoaded, so the event comes before any flight, and one frame
    // then passes before a test begins.
    void SetUp() override {
        Build();
        Raise(EventName::LevelLoaded);
        Frames(1);
    }

    /// The icons of a pool that are in flight.
    std::vector<GameObject*> Flying(CurrencyType type) const {
        // An icon that went back to its pool is inactive and no longer counts, so the size of this
        // list is the number still in the air.
        std::vector<GameObject*> out;
        for (Transform* child : bar->transform().children())
            if (child->gameObject().name == CurrencyAnimator::PoolFor(type) &&
                child->gameObject().activeSelf())
                out.push_back(&child->gameObject());
        return out;
    }
    static Vec2 ScreenPos(GameObject& go) { return go.GetComponent<RectTransform>()->screenPosition(); }
};

TEST_F(CurrencyAnimatorTest, AnAmountFliesNinePlusItsFirstDigitIconsSizedByItsLength) {
    struct Case {
        double amount;
        CurrencyType type;
        size_t icons;
        float scale;
    };
    // 1500 sends 9 + 1 = 10 icons. Soft scale is 1.0 up to three digits and gains 0.2 for each
    // further one, so 25000 gives 1.4; the ten digits of the largest int give 1.0 + 7 × 0.2 = 2.4.
    // Hard gains 0.1 per digit from the first, so 50 gives 1.2. Zero and 0.5 both add nothing to
    // the nine.
    const Case cases[] = {
        {0, CurrencyType::Soft, 9, 1.0f},      {0.5, CurrencyType::Soft, 9, 1.0f},
        {350, CurrencyType::Soft, 12, 1.0f},   {1500, CurrencyType::Soft, 10, 1.2f},
        {25000, CurrencyType::Soft, 11, 1.4f}, {5, CurrencyType::Hard, 14, 1.1f},
        {50, CurrencyType::Hard, 14, 1.2f},    {2, CurrencyType::IAP, 11, 1.0f},
        {9e9, CurrencyType::Soft, 18, 2.4f},  // beyond 32 bits the length is the largest int's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        animator->AnimateCollected(start, c.amount, c.type);
        const std::vector<GameObject*> icons = Flying(c.type);
        EXPECT_EQ(icons.size(), c.icons);
        for (GameObject* icon : icons) EXPECT_NEAR(icon->transform().localScale.x, c.scale, 1e-5f);
        // The cases share the pools, so icons still in flight would be counted in the next case of
        // the same type.
        Seconds(2.5);  // every icon lands and goes back to its pool
        EXPECT_TRUE(Flying(c.type).empty());
    }
}

TEST_F(CurrencyAnimatorTest, ACountFliesThatManyIconsOfScaleOneUpToFifty) {
    struct Case {
        int count;
        CurrencyType type;
        size_t icons;
    };
    const Case cases[] = {{1, CurrencyType::Soft, 1},
                          {80, CurrencyType::Soft, 50},
                          {3, CurrencyType::IAP, 3},
                          {0, CurrencyType::Hard, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // The int argument selects the count form; passed as a double, 80 would be read as an
        // amount and send 17 icons.
        animator->AnimateCollected(start, c.count, c.type);
        const std::vector<GameObject*> icons = Flying(c.type);
        EXPECT_EQ(icons.size(), c.icons);
        for (GameObject* icon : icons) EXPECT_FLOAT_EQ(icon->transform().localScale.x, 1.0f);
        Seconds(2.5);
    }
}

TEST_F(CurrencyAnimatorTest, IconsScatterThenLandInTheirCounterWithAPulseASoundAndATick) {
    struct Case {
        CurrencyType type;
        GameObject* counter;
        double earliest, latest;  // landing window after the start
    };
    const Case cases[] = {{CurrencyType::Soft, bar->CoinIcon(), 1.8, 2.4},
                          {CurrencyType::Hard, bar->GemIcon(), 1.8, 2.2},
                          {CurrencyType::IAP, bar->KeyIcon(), 1.8, 2.2}};
    const float radius = animator->_circleRadius;  // the bar's canvas is at scale 1 on this screen
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        sounds.clear();
        pulses.clear();
        const double t0 = Now();
        const Vec2 target = ScreenPos(*c.counter);
        // Taken before the flight, because landings pulse the counter and the last check needs the
        // undisturbed scale.
        const float rest = c.counter->transform().localScale.x;
        animator->AnimateCollected(start, 12, c.type);

        // Scattered around the start point, none of them on its way yet.
        Seconds(0.78);
        // Stays 0 if no icon is found, so the lower bound below also fails when nothing is flying.
        float spread = 0;
        for (GameObject* icon : Flying(c.type)) {
            const float d = Vec2::Distance(ScreenPos(*icon), {start.x, start.y});
            EXPECT_LE(d, radius + 0.5f);
            spread = std::max(spread, d);
        }
        EXPECT_GT(spread, 10.0f);

        // Each icon is last seen (shrunk to nothing) on the counter, then it is gone.
        std::map<GameObject*, Vec2> lastSeen;
        float largestPulse = rest;
        // Positions are stored before each frame is stepped, so an icon that vanishes during the
        // frame keeps its last visible place. The counter's scale is read after the frame, when a
        // landing may have enlarged it.
        while (Now() - t0 < c.latest + 0.1) {
            for (GameObject* icon : Flying(c.type)) lastSeen[icon] = ScreenPos(*icon);
            Frames(1);
            largestPulse = std::max(largestPulse, c.counter->transform().localScale.x);
        }
        for (auto& [icon, at] : lastSeen) {
            (void)icon;
            EXPECT_LT(Vec2::Distance(at, target), 3.0f);
        }
        EXPECT_TRUE(Flying(c.type).empty());
        // The sounds were cleared for this case, so twelve icons must give exactly twelve entries,
        // one per landing.
        ASSERT_EQ(Count(sounds, "LandInCounterSound"), 12);
        EXPECT_EQ(Count(pulses, "AddInCounter"), 12);
        for (const Call& landing : sounds) {
            EXPECT_GE(landing.time - t0, c.earliest - 1e-6);
            // A landing takes effect on a frame, so it may come up to one frame after its due
            // time; the 1e-6 absorbs rounding.
            EXPECT_LE(landing.time - t0, c.latest + 1.0 / 60.0 + 1e-6);
        }
        EXPECT_GT(largestPulse, rest * 1.05f);
        EXPECT_FLOAT_EQ(c.counter->transform().localScale.x, rest);
    }
}

TEST_F(CurrencyAnimatorTest, SlowMotionSlowsTheFlight) {
    // At half speed, 2.5 s of frames is 1.25 s of scaled time, short of the earliest landing at
    // 1.8 s. Another 2.5 s makes it 2.5 s, past the latest one at 2.4 s.
    world.time().timeScale = 0.5f;
    animator->AnimateCollected(start, 1, CurrencyType::Soft);
    Seconds(2.5);
    EXPECT_EQ(Count(sounds, "LandInCounterSound"), 0);
    Seconds(2.5);
    EXPECT_EQ(Count(sounds, "LandInCounterSound"), 1);
}

}  // namespace
}  // namespace zb::test
