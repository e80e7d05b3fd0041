/*
 * Turns the game's requests into groups of screen closes and opens, together with the matching
 * joystick, camera and game state changes. Awake fills the screen references through the
 * HeldScreens table, and Screen() searches the same table by name. Inject has to come before Awake
 * for a test channel's balance to be paid, since Awake uses the save manager stored there.
 * Afterwards LevelLoaded leads to StartSetup, and the other methods move between screens on
 * request. Absent screens, services and channel manager are passed over, so a partly built scene
 * still runs.
 */
#include "src/ui/UIFacade.h"

#include <string>

#include "engine/inject/Container.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "src/channel/OstrelManager.h"
#include "src/core/EventManager.h"
#include "src/core/GameStateManager.h"
#include "src/save/CurrencyType.h"
#include "src/save/GameSaveManager.h"
#include "src/save/PrefKeys.h"
#include "src/ui/BaseMenuScreen.h"
#include "src/ui/CameraModeSeam.h"
#include "src/ui/FloatingJoystick.h"
#include "src/ui/UIScale.h"

namespace zb {
// The held screens by class; a class not in the interface yet stays empty.
std::span<const UIFacade::HeldScreen> UIFacade::HeldScreens() {
    // The rows hold member pointers rather than references, so one static table serves every
    // facade and the returned span stays valid. A new screen needs a row here as well as its
    // field, or FindScreens leaves the field empty.
    static const HeldScreen screens[] = {
        {"MainMenuScreen", &UIFacade::_mainMenuScreen},
        {"ShopPremiumScreen", &UIFacade::_shopPremiumScreen},
        {"ShopSkinScreen", &UIFacade::_shopSkinScreen},
        {"GameplayScreen", &UIFacade::_gameplayScreen},
        {"LevelCompleteScreen", &UIFacade::_levelCompleteScreen},
        {"TapMiniGameScreen", &UIFacade::_tapMiniGameScreen},
        {"ChestMiniGameScreen", &UIFacade::_chestMiniGameScreen},
        {"LevelFailedScreen", &UIFacade::_levelFailedScreen},
        {"ConstantScreen", &UIFacade::_constantScreen},
        {"InAppScreen", &UIFacade::_inAppScreen},
        {"DailyRewardScreen", &UIFacade::_dailyRewardScreen},
        {"MetaScreen", &UIFacade::_metaScreen},
        {"TryScreen", &UIFacade::_tryScreen},
        {"GetScreen", &UIFacade::_getScreen},
        {"UpgradeUI", &UIFacade::_upgradeUI},
    };
    return screens;
}

namespace {

// Skipping an empty reference here lets the screen changes below name their screens without
// testing each one.
void Open(const Ref<BaseMenuScreen>& screen) {
    if (screen) screen->Open();
}
void Close(const Ref<BaseMenuScreen>& screen) {
    if (screen) screen->Close();
}

}  // namespace

void UIFacade::Construct(GameStateManager* gameStateManager, CameraModeSeam* cameraController,
                         GameSaveManager* gameSaveManager) {
    _gameStateManager = gameStateManager;
    _cameraController = cameraController;
    _gameSaveManager = gameSaveManager;
}

void UIFacade::Inject(const Container& container) {
    Construct(container.TryResolve<GameStateManager>(), container.TryResolve<CameraModeSeam>(),
              container.TryResolve<GameSaveManager>());
}

void UIFacade::Awake() {
    _prefs = world().services().TryResolve<Prefs>();
    FindScreens();
    // A joystick given through SetJoystick before this point is kept; the search is only the
    // fallback.
    if (!_joystick)
        if (auto* stick = gameObject().GetComponentInChildren<FloatingJoystick>(true)) _joystick = stick;
    // OnDestroy has to pass the same event, object and method to take this subscription off again.
    EventManager::Subscribe(EventName::LevelLoaded, this, &UIFacade::StartSetup);
    if (OstrelManager* channel = OstrelManager::instance.get()) {
        channel->OnTjCustom("app_home_show");
        // Test channels start every run rich, so every shop path can be tried.
        if (channel->GetChannel() && _gameSaveManager) {
            _gameSaveManager->AddCurrency(CurrencyType::Soft, TestChannelCoins);
            _gameSaveManager->AddCurrency(CurrencyType::Hard, TestChannelGems);
        }
    }
}

void UIFacade::OnDestroy() {
    EventManager::Unsubscribe(EventName::LevelLoaded, this, &UIFacade::StartSetup);
}

void UIFacade::FindScreens() {
    std::vector<BaseMenuScreen*> all = gameObject().GetComponentsInChildren<BaseMenuScreen>(true);
    for (const HeldScreen& held : HeldScreens()) {
        // Each field is emptied first, so a repeated search cannot leave a reference to a screen
        // that is no longer among the descendants.
        this->*held.field = Ref<BaseMenuScreen>();
        for (BaseMenuScreen* screen : all)
            if (screen->ClassName() == held.className) {
                // The header's accessors static_cast this reference without a check, so the class
                // name in a row must belong to the type that its accessor returns.
                this->*held.field = screen;
                break;
            }
    }
}

void UIFacade::SetJoystick(FloatingJoystick& joystick) {
    _joystick = &joystick;
}

FloatingJoystick* UIFacade::Joystick() const {
    return _joystick.get();
}

BaseMenuScreen* UIFacade::Screen(std::string_view className) const {
    for (const HeldScreen& held : HeldScreens())
        if (className == held.className) return (this->*held.field).get();
    return nullptr;
}

UIFacade* UIFacade::Above(const Transform& from) {
    for (const Transform* t = &from; t; t = t->parent())
        if (auto* facade = t->gameObject().GetComponent<UIFacade>()) return facade;
    return nullptr;
}

void UIFacade::ShowJoystick(bool shown) {
    if (FloatingJoystick* stick = Joystick()) stick->SetVisible(shown);
}

void UIFacade::JoystickInput(bool enabled) {
    if (FloatingJoystick* stick = Joystick()) stick->SetInputEnabled(enabled);
}

// The saved level counts from 0 and the result from 1: a saved 0 gives level 1. Without a save
// manager the answer is also 1, which keeps the town locked.
int UIFacade::CurrentLevel() const {
    return _gameSaveManager ? _gameSaveManager->GameSaveData.OverallLevel + 1 : 1;
}

bool UIFacade::CanvasOn(const Ref<BaseMenuScreen>& screen) {
    return screen && screen->canvas && screen->canvas->enabled();
}

void UIFacade::StartSetup() {
    // The list holds pointers so that the loop works on the fields themselves instead of copies of
    // the references.
    for (auto* s : {&_shopPremiumScreen, &_gameplayScreen, &_levelCompleteScreen, &_levelFailedScreen,
                    &_tapMiniGameScreen, &_chestMiniGameScreen, &_inAppScreen, &_metaScreen, &_shopSkinScreen,
                    &_dailyRewardScreen})
        Close(*s);
    // Opening the currency bar also rewrites its balances, because ConstantScreen::Open refreshes
    // its texts.
    Open(_constantScreen);
    Open(_mainMenuScreen);
    ShowJoystick(true);
}

void UIFacade::OpenGameplayScreen() {
    ShowJoystick(true);
    Close(_tapMiniGameScreen);
    Close(_levelCompleteScreen);
    Close(_mainMenuScreen);
    Open(_gameplayScreen);
}

void UIFacade::OpenLevelCompleteScreen() {
    ShowJoystick(false);
    Close(_gameplayScreen);
    Close(_tapMiniGameScreen);
    Close(_chestMiniGameScreen);
    Open(_levelCompleteScreen);
}

void UIFacade::OpenLevelFailedScreen() {
    ShowJoystick(false);
    Close(_gameplayScreen);
    Open(_levelFailedScreen);
}

void UIFacade::OpenTapMiniGameScreen() {
    Close(_gameplayScreen);
    Open(_tapMiniGameScreen);
}

void UIFacade::OpenChestMiniGameScreen() {
    Close(_gameplayScreen);
    Open(_chestMiniGameScreen);
}

void UIFacade::OpenShop(const Ref<BaseMenuScreen>& shop) {
    if (OstrelManager* channel = OstrelManager::instance.get()) channel->OnHideVesk();
    if (_cameraController) _cameraController->SetShopCameraActive();
    // Only the input goes off here; the joystick's visibility is left alone. OpenMainMenuScreen
    // turns the input on again.
    JoystickInput(false);
    if (_gameStateManager) _gameStateManager->SetGameState(GameState::Shop);
    Close(_mainMenuScreen);
    Open(shop);
}

void UIFacade::OpenShopPremiumScreen() {
    OpenShop(_shopPremiumScreen);
}

void UIFacade::OpenShopSkinScreen() {
    OpenShop(_shopSkinScreen);
}

void UIFacade::OpenMetaScreen() {
    if (OstrelManager* channel = OstrelManager::instance.get()) channel->OnHideVesk();
    // With the limit at 3, a saved level of 2 is level 3 and only plays the tip, while a saved 3
    // is level 4 and opens the town.
    if (CurrentLevel() > MetaUnlockLevel) {
        JoystickInput(false);
        ShowJoystick(false);
        if (_cameraController) _cameraController->SetMetaCameraActive();
        // Called on the screen directly because the local Close helper has no argument to pass on.
        if (_mainMenuScreen) _mainMenuScreen->Close(true);
        Open(_metaScreen);
    } else if (_metaTip) {
        _metaTip->Play();
    }
}

// The common way back from both shops and the town. It does not know which of them was open, so it
// closes all three and restores both joystick settings, whichever of them had been changed.
void UIFacade::OpenMainMenuScreen() {
    JoystickInput(true);
    ShowJoystick(true);
    if (_gameStateManager) _gameStateManager->SetGameState(GameState::MainMenu);
    if (_cameraController) _cameraController->SetMainMenuCameraActive();
    Open(_mainMenuScreen);
    Close(_shopSkinScreen);
    Close(_metaScreen);
    Close(_shopPremiumScreen);
    if (OstrelManager* channel = OstrelManager::instance.get()) channel->OnShowVesk();
}

void UIFacade::MetaBackMainMenuScreen() {
    // No result of the ad call is looked at, so the menu opens whether or not an ad was shown.
    if (OstrelManager* channel = OstrelManager::instance.get())
        channel->OnShowAdPlaque("game_in", CurrentLevel());
    OpenMainMenuScreen();
}

void UIFacade::ShowUpgrade() {
    Open(_upgradeUI);
}

void UIFacade::ShowTry() {
    // Without preferences each pack counts as not owned, so the offer still opens. One pack with a
    // value other than 1 is enough to show it.
    auto owned = [this](const IntPref& pack) { return _prefs && pack.Get(*_prefs) == 1; };
    if (owned(PrefKeys::HellPackClaimed) && owned(PrefKeys::HypePackClaimed) &&
        owned(PrefKeys::GirlfriendPackClaimed) && owned(PrefKeys::GoldenPackClaimed))
        return;
    Open(_tryScreen);
}

bool UIFacade::CheckIsShowTry() const {
    return CanvasOn(_tryScreen);
}

bool UIFacade::CheckIsOnMain() const {
    if (!CanvasOn(_mainMenuScreen)) return false;
    // The currency bar is left out on purpose: StartSetup opens it together with the menu, so
    // counting it as a popup would make this false in normal use.
    for (const auto* popup : {&_inAppScreen, &_dailyRewardScreen, &_tryScreen, &_getScreen, &_upgradeUI})
        if (CanvasOn(*popup)) return false;
    return true;
}

}  // namespace zb
