#pragma once
#include <cstdint>

namespace zb {

/// Frame clock. Scaled values follow `timeScale`; unscaled ones follow the real frame delta.
/// All in seconds. Owned by the World; the frame loop advances it.
struct Time {
    float deltaTime = 0;           ///< scaled delta of this frame (fixedDeltaTime inside a fixed step)
    float unscaledDeltaTime = 0;   ///< real delta of this frame
    double time = 0;               ///< scaled time since start
    double unscaledTime = 0;       ///< real time since start
    float timeScale = 1;           ///< 0 pauses scaled time and fixed steps
    float fixedDeltaTime = 0.02f;  ///< physics step length in scaled seconds
    double fixedTime = 0;          ///< scaled time of the last fixed step
    float maximumDeltaTime = 1.0f / 3.0f;  ///< a longer frame is clamped (no spiral of death)
    int targetFrameRate = -1;              ///< -1: as fast as the platform allows
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace zb
