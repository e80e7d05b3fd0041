#pragma once
#include <cstdint>

#include "engine/camera/NoiseProfile.h"
#include "engine/math/Vec3.h"

namespace zb {

/// A view's shake channel: smooth seeded gradient noise per axis, scaled by `amplitudeGain`
/// (0 is still; game code raises it for a shake and drops it back).
class NoiseChannel {
public:
    explicit NoiseChannel(NoiseProfile profile = {}, uint32_t seed = 1) : profile(profile), _seed(seed) {}

    NoiseProfile profile;
    float amplitudeGain = 0.0f;
    float frequencyGain = 1.0f;

    /// Moves the noise along by `dt` seconds.
    void Advance(float dt);
    /// Offset in metres along the camera's own axes; each axis stays within amplitude × gain.
    Vec3 positionOffset() const;
    /// Rotation offset in degrees about the camera's own axes; within amplitude × gain.
    Vec3 rotationOffset() const;

    void Reseed(uint32_t seed) { _seed = seed; }
    uint32_t seed() const { return _seed; }

    /// Smooth noise in [-1, 1] of `x`; the same seed and x give the same value.
    static float Noise1D(float x, uint32_t seed);

private:
    Vec3 Sample(uint32_t channel) const;

    uint32_t _seed;
    float _phase = 0.0f;
};

}  // namespace zb
