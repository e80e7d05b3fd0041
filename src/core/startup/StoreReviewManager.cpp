/*
 * Runs the store's review flow as a coroutine that turns two callbacks into waits: first for
 * permission, then for the flow to close. Without a bound backend, a request ends after its log
 * line.
 */
#include "src/core/startup/StoreReviewManager.h"

#include <memory>
#include <optional>

#include "engine/channel/StoreReviewBackend.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"

namespace zb {

void StoreReviewManager::AskReview() {
    Log::Info("AskReview requested");
    if (StoreReviewBackend* b = world().services().TryResolve<StoreReviewBackend>())
        StartRoutine(ReviewRoutine(*b));
}

Routine StoreReviewManager::ReviewRoutine(StoreReviewBackend& backend) {
    // Shared with the store's callbacks, which may answer after this routine has stopped.
    auto granted = std::make_shared<std::optional<bool>>();
    backend.RequestReviewFlow([granted](bool ok) { *granted = ok; });
    // The optional separates "no answer yet" from a refusal: the wait ends on either answer, and
    // the next line stops on false.
    co_await WaitUntil(granted, [](const std::shared_ptr<std::optional<bool>>& g) { return g->has_value(); });
    if (!**granted) co_return;
    auto closed = std::make_shared<bool>(false);
    backend.LaunchReviewFlow([closed] { *closed = true; });
    co_await WaitUntil(closed, [](const std::shared_ptr<bool>& c) { return *c; });
}

}  // namespace zb
