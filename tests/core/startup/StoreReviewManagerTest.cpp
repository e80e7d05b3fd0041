#include <gtest/gtest.h>

#include "engine/channel/LoggingStoreReviewBackend.h"
#include "src/core/startup/StoreReviewManager.h"
#include "tests/core/startup/StartupFixture.h"

namespace zb {
namespace {

struct StoreReviewManagerTest : test::StartupFixture {
    LoggingStoreReviewBackend store;
    StoreReviewManagerTest() {
        // The instance is static, so it is cleared before the component is created and again after
        // the test.
        StoreReviewManager::ResetInstance();
        world.services().Bind<StoreReviewBackend>(store);
        boot.CreateGameObject("Review").AddComponent<StoreReviewManager>();
    }
    ~StoreReviewManagerTest() override { StoreReviewManager::ResetInstance(); }
};

TEST_F(StoreReviewManagerTest, AskingRequestsTheFlowThenLaunchesIt) {
    StoreReviewManager* review = StoreReviewManager::instance(world);
    ASSERT_NE(review, nullptr);
    review->AskReview();
    loop.Run(3, 1.0f / 60);
    EXPECT_TRUE(Logged(LogLevel::Info, "AskReview requested"));
    EXPECT_EQ(store.requests(), 1);
    EXPECT_EQ(store.launches(), 1);
}

TEST_F(StoreReviewManagerTest, ARefusedRequestLaunchesNothingAndReportsNothing) {
    store.SetRequestSucceeds(false);
    StoreReviewManager::instance(world)->AskReview();
    loop.Run(3, 1.0f / 60);
    EXPECT_EQ(store.requests(), 1);
    EXPECT_EQ(store.launches(), 0);
    // A refusal is an ordinary outcome: nothing at Warning level or above may be logged.
    for (auto& [level, line] : log) EXPECT_LT(level, LogLevel::Warning) << line;
}

// A store that answers whenever the test says, like a real one.
struct SlowStore : StoreReviewBackend {
    std::function<void(bool)> answer;
    int launches = 0;
    // Keeps the callback instead of calling it, so the request stays open until the test calls
    // answer.
    void RequestReviewFlow(std::function<void(bool)> done) override { answer = std::move(done); }
    void LaunchReviewFlow(std::function<void()> done) override {
        ++launches;
        done();
    }
};

TEST_F(StoreReviewManagerTest, WaitsForTheStoreAndSurvivesBeingDestroyedMeanwhile) {
    SlowStore slow;
    // Replaces the logging store bound by the fixture.
    world.services().Bind<StoreReviewBackend>(slow);
    StoreReviewManager* review = StoreReviewManager::instance(world);
    review->AskReview();
    loop.Run(5, 1.0f / 60);
    EXPECT_EQ(slow.launches, 0);
    slow.answer(true);
    loop.Run(2, 1.0f / 60);
    EXPECT_EQ(slow.launches, 1);

    // This second request overwrites answer, so the later call reaches the wait that the destroyed
    // object started.
    review->AskReview();
    loop.Run(2, 1.0f / 60);
    boot.Destroy(review->gameObject());
    loop.Run(2, 1.0f / 60);
    slow.answer(true);  // too late: nobody is waiting
    loop.Run(2, 1.0f / 60);
    // Still the one launch from the first request.
    EXPECT_EQ(slow.launches, 1);
}

}  // namespace
}  // namespace zb
