#include <algorithm>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/gameplay/enemies/PointsText.h"
#include "src/gameplay/player/camera/CameraController.h"
#include "src/ui/hud/LevelProgressController.h"
#include "src/ui/praise/SlowMoText.h"
#include "src/ui/screens/tap/TapMiniGameScreen.h"
#include "tests/ui/layout/PlayFixture.h"

namespace zb::test {
namespace {

struct FeedbackLayoutTest : PlayFixture, ::testing::WithParamInterface<ScreenSize> {};

// The praise of a slow-motion kill reads over the fight without hiding the hero's health, and the
// tap finale's countdown keeps off the currency bar.
TEST_P(FeedbackLayoutTest, PraiseAndCountdownKeepClearOfTheHudTheyShowWith) {
    Play(GetParam());
    Find<CameraController>().StartCameraZoom();
    const GameObject& praise = *Find<SlowMoText>().SlowMotion;
    int drawnFrames = 0;
    // Through the zoom in, while the badge pops and holds.
    for (int frame = 0; frame < 100; ++frame) {
        Frames(1);
        const UiRect badge = Drawn(praise);
        if (badge.width <= 0) continue;
        ++drawnFrames;
        const UiRect bar = HealthBarOnScreen();
        ASSERT_FALSE(Overlap(badge, bar))
            << "frame " << frame << ": praise " << Describe(badge) << ", health bar " << Describe(bar);
    }
    EXPECT_GT(drawnFrames, 60) << "the praise showed";

    facade().OpenTapMiniGameScreen();
    Seconds(0.6f);
    const UiRect countdown = Drawn(*Find<TapMiniGameScreen>().timerGroup);
    ASSERT_GT(countdown.width, 0) << "the countdown shows";
    for (const char* counter : {"GemCounter", "CoinCounter"}) {
        const UiRect c = Drawn(counter);
        ASSERT_GT(c.width, 0) << counter;
        EXPECT_FALSE(Overlap(countdown, c))
            << counter << " " << Describe(c) << ", countdown " << Describe(countdown);
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, FeedbackLayoutTest, ::testing::ValuesIn(kScreenSizes), SizeName);

struct FloatingNumbersTest : PlayFixture, ::testing::WithParamInterface<ScreenSize> {
    // A point beside the hero, at its depth, that the camera shows `along` pixels from where it
    // shows the hero (in that plane, screen offsets grow in step with the distance).
    Vec3 PointAt(Vec2 along) const {
        const Transform& cam = Camera::Main(world)->transform();
        const Vec3 from = HeroHip();
        const Vec3 centre = projector->WorldToScreenPoint(from);
        const float perMetreX = projector->WorldToScreenPoint(from + cam.right()).x - centre.x;
        const float perMetreY = projector->WorldToScreenPoint(from + cam.up()).y - centre.y;
        return from + cam.right() * (along.x / perMetreX) + cam.up() * (along.y / perMetreY);
    }
    // Shows points through the game's own path: a points label switched on in the level.
    void ShowPoints(const Vec3& at, int points) {
        Scene& game = *world.FindScene("Game");
        if (!_label) {
            GameObject& go = game.CreateGameObject("TestPoints");
            go.SetActive(false);
            _label = &go.AddComponent<PointsText>();
        }
        _label->gameObject().SetActive(false);
        _label->points = points;
        _label->transform().SetPosition(at);
        _label->gameObject().SetActive(true);
    }
    std::vector<std::string> Captions() const {
        std::vector<std::string> out;
        for (const Text* t : numbers().Shown()) out.push_back(t->text);
        return out;
    }

private:
    Ref<PointsText> _label;
};

// Numbers spawned at or past every edge stay whole inside the safe area for their whole life.
TEST_P(FloatingNumbersTest, ANumberAtTheScreenEdgeStaysInsideTheSafeArea) {
    Play(GetParam());
    // A notch at the top and a home bar at the bottom, as on a 19.5:9 phone.
    const Insets notch{.left = 0, .right = 0, .top = 0.05f * screen.y + 40, .bottom = 30};
    ui->SetSafeArea(notch);
    Frames(1);
    const UiRect safe{notch.left, notch.bottom, screen.x - notch.left - notch.right,
                      screen.y - notch.top - notch.bottom};
    const Vec2 half = screen * 0.5f;
    // On each edge, and far past a corner.
    for (const Vec2 edge :
         {Vec2{half.x, 0}, Vec2{-half.x, 0}, Vec2{0, half.y}, Vec2{0, -half.y}, half * -3.0f})
        ShowPoints(PointAt(edge), 100);
    ASSERT_EQ(numbers().Shown().size(), 5u) << "five places far apart";
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        for (const Text* caption : numbers().Shown()) {
            // The caption with its shadow.
            const UiRect drawn = Drawn(caption->transform().parent()->gameObject());
            ASSERT_GT(drawn.width, 0);
            ASSERT_TRUE(Inside(drawn, safe))
                << "frame " << frame << ": " << Describe(drawn) << " in " << Describe(safe);
        }
    }
}

// Ten kills in one place read as one number with their sum; one far away stands apart.
TEST_P(FloatingNumbersTest, NumbersThatStackMergeIntoTheirSum) {
    Play(GetParam());
    const Vec3 spot = HeroHip() + Vec3{0, 2, 0};
    for (int i = 0; i < 10; ++i) {
        ShowPoints(spot, 100);
        Frames(3);
    }
    EXPECT_EQ(Captions(), (std::vector<std::string>{"+1000"}));
    ShowPoints(PointAt({screen.x * 0.4f, 0}), 25);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"+1000", "+25"}));
    Seconds(FloatingNumbers::LifeSeconds + 0.1f);
    EXPECT_TRUE(Captions().empty()) << "gone once their time is over";
}

// The numbers' layer draws over widgets on world points and under the HUD's panels.
TEST_P(FloatingNumbersTest, NumbersDrawAboveTheWorldInterfaceAndBelowTheHud) {
    Play(GetParam());
    Image& worldWidget = hud().worldLayer->AddComponent<Image>();
    worldWidget.raycastTarget = false;
    ShowPoints(HeroHip(), 100);
    Frames(1);
    const std::vector<UiNode>& drawn = ui->tree().nodes();
    auto firstIndex = [&](const GameObject& root) {
        for (size_t i = 0; i < drawn.size(); ++i)
            for (const Transform* t = &drawn[i].graphic->gameObject().transform(); t; t = t->parent())
                if (&t->gameObject() == &root) return static_cast<int>(i);
        return -1;
    };
    const int onWorld = firstIndex(worldWidget.gameObject());
    const int number = firstIndex(numbers().gameObject());
    ASSERT_GE(onWorld, 0);
    ASSERT_GE(number, 0);
    EXPECT_LT(onWorld, number);
    for (const Ref<GameObject>& panel :
         {Ref<GameObject>(hud().levelProgress->gameObject()), Ref<GameObject>(*world.Find("GemCounter")),
          Ref<GameObject>(hud().slowMoText->gameObject())}) {
        ASSERT_TRUE(panel);
        const int at = firstIndex(*panel);
        if (at >= 0) {
            EXPECT_GT(at, number) << panel->name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, FloatingNumbersTest,
                         ::testing::Values(ScreenSize{360, 640}, ScreenSize{1080, 2340}), SizeName);

}  // namespace
}  // namespace zb::test
