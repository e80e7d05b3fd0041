#pragma once
#include <cstdint>

namespace zb {

/// The saved state of one town building (`MetaBuildingStateId` 0 = not built).
struct MetaDataSave {
    int32_t MetaBuildingId = 0;
    int32_t MetaBuildingStateId = 0;
    bool operator==(const MetaDataSave&) const = default;
};

}  // namespace zb
