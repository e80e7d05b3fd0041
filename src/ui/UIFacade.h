#pragma once
#include <span>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zb {

class BaseMenuScreen;
class CameraModeSeam;
class FloatingJoystick;
class GameSaveManager;
class GameStateManager;
class Prefs;
class UIScale;
class MainMenuScreen;
class GameplayScreen;
class LevelCompleteScreen;
class ConstantScreen;

/// The screen switchboard on the root of the game scene's interface. It holds one reference to
/// each screen (the first of its class among its descendants, found at Awake) and performs every
/// screen change the game asks for, with the camera view, game state and joystick that belong to
/// it. A screen class that is not in the interface yet is simply absent: its steps are skipped.
class UIFacade : public Component {
public:
    /// Level numbers above this open the town; at or below it the town button only shows its tip.
    static constexpr int MetaUnlockLevel = 3;
    static constexpr double TestChannelCoins = 100000000;
    static constexpr double TestChannelGems = 100000;

    /// The camera may be absent (a scene without views); its switches are then skipped.
    void Construct(GameStateManager* gameStateManager, CameraModeSeam* cameraController,
                   GameSaveManager* gameSaveManager);
    void Inject(const Container& container) override;
    /// Finds the screens, subscribes StartSetup to LevelLoaded, sends "app_home_show" and, on a
    /// test channel, pays the test balance.
    void Awake() override;
    /// Unsubscribes StartSetup.
    void OnDestroy() override;

    /// The movement joystick the switchboard shows, hides and switches (scene data).
    void SetJoystick(FloatingJoystick& joystick);
    /// The tip beside the town button, restarted when the town is still locked (scene data).
    Ref<UIScale> _metaTip;

    // --- Screen changes ---
    /// LevelLoaded: everything closed but the currency bar and the main menu; joystick shown.
    void StartSetup();
    void OpenGameplayScreen();
    void OpenLevelCompleteScreen();
    void OpenLevelFailedScreen();
    void OpenTapMiniGameScreen();
    void OpenChestMiniGameScreen();
    void OpenShopPremiumScreen();
    void OpenShopSkinScreen();
    /// The town from level 4 on; before that only the tip beside its button.
    void OpenMetaScreen();
    void OpenMainMenuScreen();
    /// An interstitial ("game_in"), then OpenMainMenuScreen().
    void MetaBackMainMenuScreen();
    void ShowUpgrade();
    /// The try-skin offer, unless all four packs are owned.
    void ShowTry();
    /// Whether the try-skin offer is drawn.
    bool CheckIsShowTry() const;
    /// The main menu is drawn and no popup over it is (a popup still fading out counts as drawn).
    bool CheckIsOnMain() const;

    // --- Accessors (include the screen's header to call them) ---
    template <class T = zb::MainMenuScreen>
    T* MainMenuScreen() const {
        return static_cast<T*>(_mainMenuScreen.get());
    }
    template <class T = zb::GameplayScreen>
    T* GameplayScreen() const {
        return static_cast<T*>(_gameplayScreen.get());
    }
    template <class T = zb::LevelCompleteScreen>
    T* LevelCompleteScreen() const {
        return static_cast<T*>(_levelCompleteScreen.get());
    }
    template <class T = zb::ConstantScreen>
    T* ConstantScreen() const {
        return static_cast<T*>(_constantScreen.get());
    }
    zb::FloatingJoystick* Joystick() const;
    /// A held screen by its class name ("MainMenuScreen"); nullptr when absent or unknown.
    BaseMenuScreen* Screen(std::string_view className) const;
    /// The switchboard on `from` or its nearest ancestor: screens built under the interface find
    /// it there (it joins the root after them, so they look when they need it).
    static UIFacade* Above(const Transform& from);

private:
    struct HeldScreen {
        const char* className;
        Ref<BaseMenuScreen> UIFacade::*field;
    };
    static std::span<const HeldScreen> HeldScreens();
    void FindScreens();
    void ShowJoystick(bool shown);
    void JoystickInput(bool enabled);
    void OpenShop(const Ref<BaseMenuScreen>& shop);
    int CurrentLevel() const;
    static bool CanvasOn(const Ref<BaseMenuScreen>& screen);

    GameStateManager* _gameStateManager = nullptr;
    CameraModeSeam* _cameraController = nullptr;
    GameSaveManager* _gameSaveManager = nullptr;
    Prefs* _prefs = nullptr;

    Ref<BaseMenuScreen> _mainMenuScreen;
    Ref<BaseMenuScreen> _shopPremiumScreen;
    Ref<BaseMenuScreen> _shopSkinScreen;
    Ref<BaseMenuScreen> _gameplayScreen;
    Ref<BaseMenuScreen> _levelCompleteScreen;
    Ref<BaseMenuScreen> _tapMiniGameScreen;
    Ref<BaseMenuScreen> _chestMiniGameScreen;
    Ref<BaseMenuScreen> _levelFailedScreen;
    Ref<BaseMenuScreen> _constantScreen;
    Ref<BaseMenuScreen> _inAppScreen;
    Ref<BaseMenuScreen> _dailyRewardScreen;
    Ref<BaseMenuScreen> _metaScreen;
    Ref<BaseMenuScreen> _tryScreen;
    Ref<BaseMenuScreen> _getScreen;
    Ref<BaseMenuScreen> _upgradeUI;
    Ref<zb::FloatingJoystick> _joystick;
};

}  // namespace zb
