#pragma once
#include <cstdint>

#include "src/save/SkinState.h"

namespace zb {

/// The saved state of one skin; `SkinID` is its index in the catalogue and in the saved list.
struct SkinDataSave {
    int32_t SkinID = 0;
    zb::SkinState SkinState = zb::SkinState::Lock;

    SkinDataSave() = default;
    SkinDataSave(int32_t id, zb::SkinState state) : SkinID(id), SkinState(state) {}
    void SetState(zb::SkinState state) { SkinState = state; }
    bool operator==(const SkinDataSave&) const = default;
};

}  // namespace zb
