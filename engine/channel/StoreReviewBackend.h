#pragma once
#include <functional>

namespace zb {

/// The store's in-app review flow: request it, then launch what was granted.
class StoreReviewBackend {
public:
    virtual ~StoreReviewBackend() = default;
    /// `done(ok)` once the store answered; ok false means there is nothing to launch.
    virtual void RequestReviewFlow(std::function<void(bool ok)> done) = 0;
    /// Shows the review flow; `done` once it closed.
    virtual void LaunchReviewFlow(std::function<void()> done) = 0;
};

}  // namespace zb
