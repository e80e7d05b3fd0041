/*
 * Steps the loading curtains through time on a small engine setup, without the game around them.
 * Hide opens them after a delay and Show closes them, while transitionHidden and the raycaster
 * tell whether touches are blocked. transitionHidden is true as long as the curtains cover the
 * game or are still moving, and false only once they are fully open. A level load drives the
 * caption and the bar between SetAsyncOperationHandle and AsyncOperationHandleFinish.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/AssetLoader.h"
#include "engine/scene/World.h"
#include "engine/text/Localization.h"
#include "engine/time/FrameLoop.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/ui/kit/UiFactory.h"
#include "src/ui/loading/TransitionScreen.h"
#include "tests/engine/prefs/TestDir.h"

namespace zb {
namespace {

// The order of the members matters: the loop and the tweens are built on the world, so it is
// declared before them and destroyed after them. Time moves only through Frames, in steps of 1/60
// second.
class Curtains : public ::testing::Test {
protected:
    test::TestDir dir;
    World world;
    FrameLoop loop{world};
    TweenManager tweens{world.time()};
    AssetLoader assets{dir.path};
    Localization localization;
    Scene& scene = world.CreateScene("Bootstrap");
    TransitionScreen* screen = nullptr;

    Curtains() {
        tweens.Install(world, loop);
        assets.SetLockstep(true);
        assets.Install(world, loop);
        (void)localization.LoadJson(R"({"languages": ["en", "zh"], "default": "en",
            "terms": {"LOADING": {"en": "LOADING", "zh": "加载中"}}})",
                                    "test");
        // Bound before the screen is built, so the localization is in place when the caption needs
        // it.
        world.services().Bind<Localization>(localization);
        UiTheme theme;
        UiFactory ui(scene, theme);
        scene.Instantiate("TransitionScreen",
                          [&](GameObject& root) { screen = &TransitionScreen::Build(ui, root); });
    }
    // A destructor's body runs before the members go, so the scene's objects are unloaded while
    // tweens, loop and assets still exist.
    ~Curtains() override { world.UnloadScene(scene); }

    void Frames(int n) { loop.Run(n, 1.0f / 60.0f); }
    // Adds a half to round to the nearest frame: 0.18 s is 10.8 frames and runs 11.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    std::shared_ptr<AssetRequest> FinishedLoad() {
        test::WriteText(dir / "level.json", "{}");
        auto request = assets.LoadAsync({"level.json"});
        // One frame is enough for the small file to finish loading, so callers get a request that
        // is already complete.
        Frames(1);
        return request;
    }
    float Upper() const { return screen->upperCurtain->anchoredPosition().y; }
    float Lower() const { return screen->downCurtain->anchoredPosition().y; }
    std::string Caption() const { return screen->loadingText->text; }
    bool CaptionShown() const { return screen->loadingText->gameObject().activeSelf(); }
};

TEST_F(Curtains, TheyStartClosedAndBlockingWithAnEmptyBarAndNoCaption) {
    EXPECT_FLOAT_EQ(Lower(), TransitionScreen::kClosedLower);
    EXPECT_FLOAT_EQ(Upper(), TransitionScreen::kClosedUpper);
    EXPECT_TRUE(screen->transitionHidden);
    EXPECT_TRUE(screen->graphicRaycaster->enabled());
    EXPECT_FLOAT_EQ(screen->fillImage->fillAmount, 0.0f);
    EXPECT_FALSE(CaptionShown());
}

TEST_F(Curtains, HideWaitsItsDurationThenOpensAndOnlyThenLetsTouchesThrough) {
    // The checks follow one timeline: at 0.1 s the curtains still wait, at 0.2 s they are on their
    // way, and at 0.3 s they are open.
    screen->Hide();
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(Upper(), TransitionScreen::kClosedUpper);  // still in its delay
    EXPECT_TRUE(screen->transitionHidden);
    Seconds(0.1f);
    EXPECT_GT(Upper(), TransitionScreen::kClosedUpper);
    EXPECT_TRUE(screen->transitionHidden);
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(Upper(), TransitionScreen::kOpenUpper);
    EXPECT_FLOAT_EQ(Lower(), TransitionScreen::kOpenLower);
    EXPECT_FALSE(screen->transitionHidden);
    // Touches pass only now; at 0.2 s the curtains had moved but still blocked.
    EXPECT_FALSE(screen->graphicRaycaster->enabled());

    screen->Show();
    // Checked without running a frame, since a touch during the closing must not reach the game.
    EXPECT_TRUE(screen->transitionHidden);  // blocks at once
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(Upper(), TransitionScreen::kClosedUpper);
    EXPECT_FLOAT_EQ(Lower(), TransitionScreen::kClosedLower);
}

TEST_F(Curtains, AShowWhileTheyAreStillOpeningKeepsThemClosedAndBlocking) {
    screen->Hide();
    Seconds(0.18f);  // moving out
    screen->Show();
    // Longer than the rest of the opening would have taken. If Show left the old movement or its
    // ending alive, the curtains would be open or unblocked by now.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Upper(), TransitionScreen::kClosedUpper);
    EXPECT_FLOAT_EQ(Lower(), TransitionScreen::kClosedLower);
    EXPECT_TRUE(screen->transitionHidden);
}

TEST_F(Curtains, TheCaptionCountsItsDotsWhileALevelLoadsAndTheBarFollowsTheLoad) {
    auto request = FinishedLoad();
    screen->SetAsyncOperationHandle(request);
    EXPECT_TRUE(CaptionShown());
    // One dot is added every 0.3 s, and after three the count returns to one. The first text is
    // read before any frame has run.
    const char* expected[] = {"LOADING.", "LOADING..", "LOADING...", "LOADING.", "LOADING.."};
    for (const char* text : expected) {
        EXPECT_EQ(Caption(), text);
        Seconds(0.3f);
    }
    EXPECT_FLOAT_EQ(screen->fillImage->fillAmount, request->progress());
    EXPECT_FLOAT_EQ(screen->fillImage->fillAmount, 1.0f);

    // Ends the caption and the link to the request; the checks below show that neither moves
    // afterwards.
    screen->AsyncOperationHandleFinish();
    EXPECT_FALSE(CaptionShown());
    EXPECT_FALSE(screen->isLevelLoading);
    const std::string last = Caption();
    // A value the finished request would not give: a bar still following it would jump back to 1.
    screen->fillImage->fillAmount = 0.4f;  // between loads nothing moves the bar
    Seconds(1);
    EXPECT_EQ(Caption(), last);
    EXPECT_FLOAT_EQ(screen->fillImage->fillAmount, 0.4f);
}

TEST_F(Curtains, TheCaptionIsInThePlayersLanguage) {
    ASSERT_TRUE(localization.SetLanguage("zh"));
    screen->SetAsyncOperationHandle(FinishedLoad());
    // The dot is appended to the translated word, and the first one is there as soon as the handle
    // is set.
    EXPECT_EQ(Caption(), "加载中.");
}

}  // namespace
}  // namespace zb
