#pragma once
#include <memory>

namespace zb {

class AssetRequest;

/// The curtains the content loader closes over the screen while content changes. The loader
/// sees only this, so the loading layer needs nothing of the interface that draws them.
class ITransitionCurtain {
public:
    virtual ~ITransitionCurtain() = default;
    /// Closes the curtains (input blocked).
    virtual void Show() = 0;
    /// Opens the curtains.
    virtual void Hide() = 0;
    /// Scaled seconds the curtains take to close, and to open.
    virtual float ShowSeconds() const = 0;
    virtual float HideSeconds() const = 0;
    /// Follows a load's progress until AsyncOperationHandleFinish.
    virtual void SetAsyncOperationHandle(std::shared_ptr<const AssetRequest> handle) = 0;
    virtual void AsyncOperationHandleFinish() = 0;
};

}  // namespace zb
