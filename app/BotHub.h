#pragma once
#include "engine/scene/Ref.h"

namespace zb {

class BotFinger;
class BotScreens;
class GameSaveManager;
class MainMenuScreen;
class UpgradeUI;
class World;

/// The bot in the main menu. It presses the button a tutorial points at (the joystick is locked
/// until then, so it must never wait for it); once per menu visit it opens the upgrades, buys the
/// cheapest upgrade it can afford that is below its maximum, and closes them again.
class BotHub {
public:
    explicit BotHub(World& world) : _world(world) {}

    /// Taps at most one button; true when it did.
    bool Step(BotScreens& screens, BotFinger& finger);
    /// Coins paid for upgrades so far.
    double coinsSpent() const { return _spent; }
    /// The menu is up and its upgrade visit is still to come: the level should wait for it (for a
    /// few seconds at most, so a button that never becomes pressable cannot stall the run).
    bool Pending();

private:
    bool Tutorial(BotScreens& screens, BotFinger& finger, MainMenuScreen& menu);
    bool Upgrades(BotScreens& screens, BotFinger& finger, UpgradeUI& upgrades);
    void UpgradesOpened();

    World& _world;
    Ref<MainMenuScreen> _menu;
    Ref<UpgradeUI> _upgrades;
    Ref<GameSaveManager> _save;
    static constexpr double PendingSeconds = 3.0;  // unscaled
    bool _visited = false;                         // the upgrades were seen in this menu visit
    double _menuSince = -1;                        // unscaled time the menu was first seen open in this visit
    bool _bought = false;                          // and something was bought (or nothing could be)
    double _coinsOnOpen = 0;
    double _spent = 0;
};

}  // namespace zb
