#pragma once
#include <array>
#include <cstdint>

namespace zb {

/// Which of the 32 layers collide with which. Symmetric; every pair collides by default.
class LayerMatrix {
public:
    static constexpr int kLayerCount = 32;

    LayerMatrix();

    /// Layers outside 0..31 are ignored.
    void SetCollision(int layerA, int layerB, bool collide);
    bool Collides(int layerA, int layerB) const;
    /// Bit L set: layer L collides with `layer`.
    uint32_t MaskOf(int layer) const;

    bool operator==(const LayerMatrix&) const = default;

private:
    std::array<uint32_t, kLayerCount> _rows{};
};

}  // namespace zb
