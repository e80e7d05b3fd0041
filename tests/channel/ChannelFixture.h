#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/channel/MemoryChannelBackend.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/World.h"
#include "engine/time/FrameLoop.h"
#include "src/channel/CoinWallet.h"
#include "src/channel/OstrelManager.h"

namespace zb::test {

/// Counts the coins the channel manager pays.
struct FakeWallet : CoinWallet {
    int coins = 0;
    int payments = 0;
    void AddCoins(int amount) override {
        coins += amount;
        ++payments;
    }
};

/// A world with a bootstrap scene, an in-memory preference store and channel SDK, and the channel
/// manager in it; tips and every traced call are recorded.
struct ChannelFixture : ::testing::Test {
    Prefs prefs;
    MemoryChannelBackend sdk;
    FakeWallet wallet;
    World world;
    FrameLoop loop{world};
    Scene& boot = world.CreateScene("Bootstrap");
    std::vector<std::string> tips;
    std::vector<ChannelCall> trace;

    ChannelFixture() {
        OstrelManager::ResetStatics();
        OstrelManager::SetCallObserver([this](const ChannelCall& c) { trace.push_back(c); });
        world.services().Bind<Prefs>(prefs);
        world.services().Bind<ChannelBackend>(sdk);
    }
    ~ChannelFixture() override { OstrelManager::ResetStatics(); }

    OstrelManager& CreateManager(const std::string& name = "OstrelManager") {
        GameObject& go = boot.CreateGameObject(name);
        auto& m = go.AddComponent<OstrelManager>();
        m.Consturct(&wallet);
        m.m_tip = [this](const std::string& tip) { tips.push_back(tip); };
        return m;
    }

    /// Runs frames of 1/60 s until `seconds` of real time have passed.
    void RunSeconds(double seconds) { loop.Run(static_cast<int>(seconds * 60.0 + 0.5), 1.0f / 60.0f); }

    bool Traced(const std::string& operation, const std::string& title, const std::string& result) const {
        for (auto& c : trace)
            if (c.operation == operation && c.title == title && c.result == result) return true;
        return false;
    }
};

}  // namespace zb::test
