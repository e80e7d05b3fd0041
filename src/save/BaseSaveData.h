#pragma once

namespace zb {

/// Common base of the two saved records.
struct BaseSaveData {
    bool operator==(const BaseSaveData&) const = default;
};

}  // namespace zb
