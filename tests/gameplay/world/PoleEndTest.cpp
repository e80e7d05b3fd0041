/*
 * Drops physics spheres onto the pole at the landing end of a zipline and checks what a hit on the
 * hero's layer changes: the destroyed flag, the soft currency, the swapped models, the outline and
 * the points label. The fixture builds a two-stage level, runs one frame and takes the pole from
 * stage 1's zipline. Both tests compare the coin balance with one read before the hit.
 */
#include <gtest/gtest.h>

#include "engine/render/Highlight.h"
#include "engine/render/MeshRenderer.h"
#include "src/gameplay/enemies/PointsText.h"
#include "src/gameplay/world/PoleEnd.h"
#include "tests/gameplay/world/WorldFixture.h"

namespace zb::test {
namespace {

struct PoleEndFixture : WorldFixture {
    PoleEnd* pole = nullptr;

    void SetUp() override {
        WorldFixture::SetUp();
        GameObject& level = Build(Line({1, 1}));
        stage.Frame();
        pole = StageOf(level, 1).Zipline->_poleEnd.get();
    }
    /// A ball dropped onto the pole's top from a little above it.
    void DropBall(int layer) {
        GameObject& ball = stage.CreateSphere("Ball", pole->transform().position() + Vec3{0, 6, 0}, 0.3f);
        ball.layer = layer;
        // One second has to be enough for the fall, because callers read the results right after
        // this returns.
        stage.Simulate(1.0f);
        scene().Destroy(ball);
        stage.Frame();
    }
    double Coins() { return save->GetCurrency(CurrencyType::Soft); }
};

TEST_F(PoleEndFixture, TheHeroSmashesItOnceForTwentyFiveCoinsAndAHundredPointsLabel) {
    ASSERT_NE(pole, nullptr);
    EXPECT_EQ(pole->_playerLayer, HeroLayer);
    const double before = Coins();

    // The wrong layer goes first, so the unchanged balance shows that the later 25 coins come from
    // the hero's ball.
    DropBall(0);
    EXPECT_FALSE(pole->isDestroy) << "only the hero's layer breaks it";
    EXPECT_EQ(Coins(), before);

    GameObject& ball = stage.CreateSphere("HeroBall", pole->transform().position() + Vec3{0, 6, 0}, 0.3f);
    ball.layer = HeroLayer;
    // Stops on the frame of the hit, within 60 frames. DropBall would run a full second and miss
    // the half-second outline.
    for (int i = 0; i < 60 && !pole->isDestroy; ++i) stage.Frame();
    ASSERT_TRUE(pole->isDestroy);
    EXPECT_EQ(Coins(), before + 25);
    EXPECT_TRUE(pole->_highlight->highlighted()) << "outlined for half a second";
    EXPECT_FALSE(pole->_poleFull->activeSelf());
    EXPECT_TRUE(pole->_poleDestroy->activeSelf());
    PointsText& label = *pole->_pointsText;
    EXPECT_TRUE(label.gameObject().activeSelf());
    EXPECT_EQ(label.points, 100);
    const Vec3 over = pole->transform().position() + Vec3{0, 3, 0};
    EXPECT_EQ(label.transform().position(), over);

    stage.Simulate(0.6f);
    EXPECT_FALSE(pole->_highlight->highlighted());
    ASSERT_FALSE(pole->_meshRenderer.empty());
    for (const Ref<MeshRenderer>& r : pole->_meshRenderer)
        EXPECT_EQ(r->sharedMaterial(), pole->_destroyMaterial);

    // Bouncing on and hitting again pays nothing more.
    scene().Destroy(ball);
    stage.Frame();
    DropBall(HeroLayer);
    EXPECT_EQ(Coins(), before + 25);
}

TEST_F(PoleEndFixture, ThePointsShownAndTheCoinsPaidAreSeparateAmounts) {
    // The first test sees 100 on the label without setting this, so 350 proves the label follows
    // the field while the payment stays at 25.
    pole->pointsForDestruction = 350;
    const double before = Coins();
    DropBall(HeroLayer);
    EXPECT_EQ(pole->_pointsText->points, 350);
    EXPECT_EQ(Coins(), before + 25);
}

}  // namespace
}  // namespace zb::test
