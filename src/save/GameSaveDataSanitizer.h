#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "src/save/GameSaveData.h"

namespace zb {

/// Brings a loaded progress record into the ranges the game relies on, so a damaged or edited
/// file can never crash it. Each change is described in the returned notes.
class GameSaveDataSanitizer {
public:
    /// List lengths the catalogue allows; a list may be shorter (the catalogue grew since).
    struct Limits {
        std::optional<size_t> weapons, bodyForms, hats, materials;  // nullopt: no catalogue, not checked
        size_t metaBuildings = 8;
    };
    /// Larger balances are not something play can reach; they would also overflow the 32-bit
    /// float the wallet reads back through.
    static constexpr double kMaxAmount = 1e15;
    static constexpr int32_t kMaxKeys = 3;
    /// Far beyond what play reaches, and far from overflowing when shown as level + 1.
    static constexpr int32_t kMaxLevel = 1000000;
    /// Highest building state (built for an ad).
    static constexpr int32_t kMaxMetaBuildingState = 3;

    static std::vector<std::string> Sanitize(GameSaveData& data, const Limits& limits);
};

}  // namespace zb
