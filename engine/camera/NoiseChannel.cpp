#include "engine/camera/NoiseChannel.h"

#include <algorithm>
#include <cmath>

#include "engine/random/Hash.h"

namespace zb {
namespace {

float Gradient(int32_t cell, uint32_t seed) {
    uint32_t h = HashU32(static_cast<uint32_t>(cell) * 0x9E3779B9U ^ HashU32(seed));
    return static_cast<float>(h >> 8) * (2.0f / 16777215.0f) - 1.0f;
}

}  // namespace

float NoiseChannel::Noise1D(float x, uint32_t seed) {
    float fl = std::floor(x);
    auto cell = static_cast<int32_t>(fl);
    float f = x - fl;
    float a = Gradient(cell, seed) * f;
    float b = Gradient(cell + 1, seed) * (f - 1.0f);
    float fade = f * f * f * (f * (f * 6.0f - 15.0f) + 10.0f);
    // 1D gradient noise peaks near ±0.5; scale it to use the full range.
    return std::clamp((a + (b - a) * fade) * 2.0f, -1.0f, 1.0f);
}

void NoiseChannel::Advance(float dt) {
    _phase += dt * profile.frequency * frequencyGain;
    // Keep the phase small so float precision does not step the noise after long sessions.
    if (_phase > 65536.0f) _phase -= 65536.0f;
}

Vec3 NoiseChannel::Sample(uint32_t channel) const {
    uint32_t s = _seed * 7u + channel * 3u;
    // Axes sample far-apart stretches of the noise so they do not move together.
    return {Noise1D(_phase, s), Noise1D(_phase + 101.3f, s + 1u), Noise1D(_phase + 217.9f, s + 2u)};
}

Vec3 NoiseChannel::positionOffset() const {
    return Vec3::Scale(Sample(0), profile.positionAmplitude) * amplitudeGain;
}

Vec3 NoiseChannel::rotationOffset() const {
    return Vec3::Scale(Sample(1), profile.rotationAmplitude) * amplitudeGain;
}

}  // namespace zb
