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
    // Polled rather than WaitUntil: GCC 12 destroys a co_await expression's temporaries twice when
    // the routine is stopped mid-wait, and a captured shared_ptr would then be released twice.
    while (!granted->has_value()) co_await NextFrame();
    if (!**granted) co_return;
    auto closed = std::make_shared<bool>(false);
    backend.LaunchReviewFlow([closed] { *closed = true; });
    while (!*closed) co_await NextFrame();
}

}  // namespace zb
