#pragma once
#include "app/BotDaily.h"
#include "app/BotHub.h"
#include "app/BotShops.h"
#include "app/BotTown.h"
#include "engine/scene/Ref.h"

namespace zb {

class BotFinger;
class Button;
class ChestMiniGameScreen;
class GameSaveManager;
class LevelCompleteScreen;
class LevelFailedScreen;
class TapMiniGameScreen;
class World;

/// How the autoplay bot gets through the screens around play: it taps the tap finale as fast as
/// it can, restarts a lost level, opens every chest it has keys for (and takes the free keys
/// when a video is ready), takes or lets go a full skin by turns, continues or declines a bonus
/// level by turns, takes the multiplier when a video is ready (except on every fifth level, where
/// it goes on so the x10 offer shows, which it takes or declines by turns) and goes on.
class BotScreens {
public:
    explicit BotScreens(World& world)
        : _world(world), _hub(world), _shops(world), _town(world), _daily(world) {}

    /// One step: taps at most one button; true when it did. Each meta feature's bot takes a
    /// turn here (one line each in Step).
    bool Step(BotFinger& finger);

    /// Taps `button` when it can be pressed and nothing else would take the touch.
    bool Tap(BotFinger& finger, Button* button);
    static bool Pressable(const Button* button);
    /// Coins the hub's bot paid for upgrades so far.
    double coinsSpent() const { return _hub.coinsSpent(); }
    /// A menu visit of a feature's bot is still to come (the level waits for it).
    bool MenuPending() { return _daily.Pending() || _hub.Pending() || _shops.Pending() || _town.Pending(); }

private:
    bool TapFinale(BotFinger& finger);
    bool Chests(BotFinger& finger);
    bool LevelComplete(BotFinger& finger);
    bool LevelFailed(BotFinger& finger);

    int CurrentLevel();

    World& _world;
    Ref<TapMiniGameScreen> _tap;
    Ref<ChestMiniGameScreen> _chests;
    Ref<LevelCompleteScreen> _complete;
    Ref<LevelFailedScreen> _failed;
    Ref<GameSaveManager> _save;
    int _skinOffers = 0;
    int _bonusOffers = 0;
    int _bestOffers = 0;
    BotHub _hub;
    BotShops _shops;
    BotTown _town;
    BotDaily _daily;
};

}  // namespace zb
