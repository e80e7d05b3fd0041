#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace zb {

/// A body-form skin: its models (one per limb of each body) and the extras worn with it.
struct BodyFormData {
    std::vector<Ref<GameObject>> BodyFormModels;
    std::vector<Ref<GameObject>> HatModels;
    int32_t id = 0;
};

}  // namespace zb
