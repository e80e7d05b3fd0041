#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace zb {

/// A weapon skin: its models (one per hand that holds it) and the effect of its kills.
struct WeaponData {
    int32_t id = 0;
    std::vector<Ref<GameObject>> Models;
    Ref<GameObject> _killingEffect;
};

}  // namespace zb
