#pragma once

namespace zb {

/// An enemy's movement behaviour, swapped at run time (a big enemy stands still while it slams).
/// Move runs every physics step of play; LookAt every physics step in any state.
class IMovable {
public:
    virtual ~IMovable() = default;
    virtual void Move() = 0;
    virtual void LookAt() = 0;
};

}  // namespace zb
