#pragma once
#include <string>
#include <vector>

namespace zb {

/// A mono sound held in memory: float samples in [−1, 1] at `sampleRate`. Clips are made once at
/// start and owned by the clip bank; sources and the mixer only point at them.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;

    float length() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
    }
};

}  // namespace zb
