#pragma once
#include <optional>

#include "src/core/level/EnvironmentRemoteData.h"

namespace zb {

/// Placeholder for remote environment lists; nothing is connected yet.
class EnvironmentParser {
public:
    /// Always nothing.
    static std::optional<EnvironmentRemoteData> GetEnvironmentRemoteData() { return std::nullopt; }
};

}  // namespace zb
