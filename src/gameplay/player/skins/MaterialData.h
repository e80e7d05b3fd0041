#pragma once
#include <cstdint>
#include <memory>

namespace zb {

class Material;

/// A material skin: what the hero's body forms are painted with when it is worn.
struct MaterialData {
    std::shared_ptr<zb::Material> Material;
    int32_t id = 0;
};

}  // namespace zb
