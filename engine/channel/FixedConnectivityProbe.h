#pragma once
#include <functional>

#include "engine/channel/ConnectivityProbe.h"

namespace zb {

/// A stub probe that reports a set state without touching the network (desktop and tests; this
/// machine has no internet to ask). Answers at once.
class FixedConnectivityProbe : public ConnectivityProbe {
public:
    explicit FixedConnectivityProbe(bool online = true) : _online(online) {}
    void SetOnline(bool online) { _online = online; }
    bool online() const { return _online; }
    int checks() const { return _checks; }

    void Check(std::function<void(bool online)> done) override {
        ++_checks;
        if (done) done(_online);
    }

private:
    bool _online;
    int _checks = 0;
};

}  // namespace zb
