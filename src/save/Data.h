#pragma once
#include <cstdint>

#include "src/save/DataType.h"

namespace zb {

/// One row of an upgrade table.
struct Data {
    zb::DataType dataType = zb::DataType::HP;
    int32_t level = 0;
    /// The stat value at that level.
    float num = 0.0f;
    /// Coin price to reach that level.
    int32_t coinNum = 0;
};

}  // namespace zb
