#pragma once

namespace zb {

/// Something that returns to its initial look or state when the bus raises Reset (every level
/// load but the first, and a level restart).
class IResetable {
public:
    virtual ~IResetable() = default;
    virtual void Reset() = 0;
    /// Subscribes Reset() to EventName::Reset; called once, at creation.
    virtual void SubscribeToResetEvent() = 0;
};

}  // namespace zb
