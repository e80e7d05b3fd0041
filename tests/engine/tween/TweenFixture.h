#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "engine/time/FrameLoop.h"
#include "engine/tween/TweenManager.h"

namespace zb {

/// A world with an installed tween manager and one target object at the origin.
struct TweenFixture : ::testing::Test {
    World world;
    Scene& scene = world.CreateScene("Game");
    FrameLoop loop{world};
    TweenManager tweens{world.time()};
    GameObject& go = scene.CreateGameObject("Target");

    TweenFixture() { tweens.Install(world, loop); }

    void Frames(int n) { loop.Run(n, 1.0f / 60); }
    /// Runs whole 60 Hz frames covering `seconds`.
    void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }
    float X() const { return go.transform().localPosition.x; }
    double Now() const { return world.time().unscaledTime; }
};

/// A component whose float a value tween drives (its lifetime ends with its object).
struct Gauge : Component {
    float value = 0;
    int writes = 0;
};

}  // namespace zb
