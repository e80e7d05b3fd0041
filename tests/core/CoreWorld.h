#pragma once
#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "engine/scene/World.h"
#include "engine/time/FrameLoop.h"
#include "src/core/EventManager.h"
#include "src/core/RemoteConfigs.h"
#include "src/core/Timer.h"

namespace zb {

/// A headless world with in-memory preferences, stepped at 1/60 s; the game's statics start
/// clean and are cleaned again afterwards.
class CoreWorld : public ::testing::Test {
protected:
    World world;
    FrameLoop loop{world};
    Prefs prefs;  // in memory

    CoreWorld() { world.services().Bind(prefs); }

    void SetUp() override { ResetStatics(); }
    void TearDown() override { ResetStatics(); }

    static void ResetStatics() {
        EventManager::SetRaiseObserver({});
        EventManager::Reset();
        RemoteConfigs::Reset();
        Timer::Reset();
    }

    void Frames(int n) { loop.Run(n, 1.0f / 60.0f); }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
};

}  // namespace zb
