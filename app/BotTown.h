#pragma once
#include "engine/scene/Ref.h"

namespace zb {

class BotFinger;
class BotScreens;
class GameSaveManager;
class GetScreen;
class MainMenuScreen;
class MetaScreen;
class World;

/// The bot in the town: from level 4 it visits the town once a level, claims the income, builds
/// the next lot with the first variant it can pay for (coins, then gems, then a video when one is
/// ready) and goes back to play. It takes the build-next-lot offer when it shows.
class BotTown {
public:
    explicit BotTown(World& world) : _world(world) {}

    /// Taps at most one button; true when it did.
    bool Step(BotScreens& screens, BotFinger& finger);

    /// Town actions before the bot leaves whatever happens (it never stays for good).
    static constexpr int MaxActions = 12;
    /// Real seconds the town view takes to settle before the bot taps a lot.
    static constexpr double SettleSeconds = 1.2;
    /// Real seconds the bot waits on the menu for the town button or the offer to show.
    static constexpr double MenuWaitSeconds = 2.0;

private:
    bool Offer(BotScreens& screens, BotFinger& finger);
    bool Visit(BotScreens& screens, BotFinger& finger);
    bool InTown(BotScreens& screens, BotFinger& finger, MetaScreen& town);
    int Level();

    World& _world;
    Ref<MainMenuScreen> _menu;
    Ref<MetaScreen> _town;
    Ref<GetScreen> _offer;
    Ref<GameSaveManager> _save;
    int _visitedLevel = 0;
    int _actions = 0;
    bool _built = false;
    double _openedAt = -1;
    double _menuSince = -1;
    int _menuLevel = 0;
};

}  // namespace zb
