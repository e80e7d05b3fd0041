#pragma once
#include <vector>

#include "src/save/Data.h"

namespace zb {

/// An upgrade table (health, attack or speed).
struct UpgradeData {
    std::vector<Data> datas;

    /// The first row for `level`; a level not in the table gets the last row. The loader refuses
    /// empty tables; an empty one here answers a zero row and logs.
    const Data& GetData(int level) const;
};

}  // namespace zb
