#pragma once
#include <functional>

#include "engine/channel/StoreReviewBackend.h"

namespace zb {

/// Desktop store review: no store to ask, so the request is granted and the launch is logged.
class LoggingStoreReviewBackend : public StoreReviewBackend {
public:
    void RequestReviewFlow(std::function<void(bool ok)> done) override;
    void LaunchReviewFlow(std::function<void()> done) override;

    int requests() const { return _requests; }
    int launches() const { return _launches; }
    /// Makes the next requests fail, as a store without a review quota does.
    void SetRequestSucceeds(bool ok) { _requestOk = ok; }

private:
    int _requests = 0;
    int _launches = 0;
    bool _requestOk = true;
};

}  // namespace zb
