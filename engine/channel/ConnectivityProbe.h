#pragma once
#include <functional>

namespace zb {

/// Asks whether the internet can be reached. `done(online)` is called once, on the main thread
/// (at once or from the owner's frame pump).
class ConnectivityProbe {
public:
    virtual ~ConnectivityProbe() = default;
    virtual void Check(std::function<void(bool online)> done) = 0;
};

}  // namespace zb
