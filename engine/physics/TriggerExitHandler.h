#pragma once

namespace zb {

class Collider;

/// Components that also inherit this hear when an overlap reported by OnTriggerEnter ends
/// (the other collider left, was disabled or destroyed).
class TriggerExitHandler {
public:
    virtual ~TriggerExitHandler() = default;
    virtual void OnTriggerExit(Collider& other) = 0;
};

}  // namespace zb
