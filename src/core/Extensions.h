#pragma once

namespace zb {

/// Small helpers shared by the gameplay code.
class Extensions {
public:
    /// The layer index of a single-layer mask: its highest set bit; 31 for zero or below.
    static int ToLayer(int bitmask);
};

}  // namespace zb
