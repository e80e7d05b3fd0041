#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace zb {

/// A hat skin: its models (one per head).
struct HatData {
    std::vector<Ref<GameObject>> Models;
    int32_t id = 0;
};

}  // namespace zb
