#pragma once
#include "engine/scene/Ref.h"

namespace zb {

class BotFinger;
class BotScreens;
class FortuneWheel;
class GameSaveManager;
class InAppScreen;
class MainMenuScreen;
class ReviewScreen;
class ShopPremiumScreen;
class ShopSkinScreen;
class TryScreen;
class World;

/// The bot in the shops and offers. At the menu of each level it visits one place in turn (the
/// skin shop, the wheel, the gem shop, the packs); in the skin shop it buys the cheapest skin it
/// can afford (during the shop tutorial, the hinted one), and otherwise tries one on; it spins the
/// wheel, takes a set or free-gem video in the gem shop and a pack video on the pack screen, takes
/// every other try-skin offer, answers the rating prompt, and always leaves again.
class BotShops {
public:
    explicit BotShops(World& world) : _world(world) {}

    /// Taps at most one button; true when it did.
    bool Step(BotScreens& screens, BotFinger& finger);
    /// The menu is up and this level's visit is still to come (a few seconds at most, so buttons
    /// that never pop in cannot hold the level back).
    bool Pending();

private:
    bool Offers(BotScreens& screens, BotFinger& finger);
    bool SkinShop(BotScreens& screens, BotFinger& finger, ShopSkinScreen& shop);
    bool GemShop(BotScreens& screens, BotFinger& finger, ShopPremiumScreen& shop);
    bool Packs(BotScreens& screens, BotFinger& finger, InAppScreen& packs);
    bool Wheel(BotScreens& screens, BotFinger& finger, FortuneWheel& wheel);
    bool Visit(BotScreens& screens, BotFinger& finger, MainMenuScreen& menu);
    int Level();

    World& _world;
    Ref<MainMenuScreen> _menu;
    Ref<ShopSkinScreen> _skinShop;
    Ref<ShopPremiumScreen> _gemShop;
    Ref<InAppScreen> _packs;
    Ref<FortuneWheel> _wheel;
    Ref<TryScreen> _try;
    Ref<ReviewScreen> _review;
    Ref<GameSaveManager> _save;
    int _visitedLevel = -1;  ///< the level whose menu the bot has been around already
    int _visits = 0;
    int _actions = 0;  ///< presses inside the open place (it leaves after a few)
    int _tries = 0, _reviews = 0;
    static constexpr double PendingSeconds = 3.0;  // unscaled
    int _menuLevel = -1;                           // the level whose menu was first seen at `_menuSince`
    double _menuSince = 0;
};

}  // namespace zb
