/*
 * Counts and logs each request or launch, then runs the callback before returning, so the caller's
 * continuation executes inside its own call.
 */
#include "engine/channel/LoggingStoreReviewBackend.h"

#include "engine/log/Log.h"

namespace zb {

void LoggingStoreReviewBackend::RequestReviewFlow(std::function<void(bool ok)> done) {
    ++_requests;
    Log::Info("store review: flow requested");
    if (done) done(_requestOk);
}

void LoggingStoreReviewBackend::LaunchReviewFlow(std::function<void()> done) {
    ++_launches;
    Log::Info("store review: flow launched");
    if (done) done();
}

}  // namespace zb
