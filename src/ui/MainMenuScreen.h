#pragma once
#include <array>
#include <functional>

#include "engine/scene/Ref.h"
#include "src/ui/BaseMenuScreen.h"
#include "src/ui/MainMenuButton.h"

namespace zb {

class AudioSourceManager;
class Button;
class FloatingJoystick;
class GameSaveManager;
struct IntPref;
class LocalizedText;
class Prefs;
class Pulsation;
class ShopService;
class Text;
class UiFactory;
class UIScale;

/// The hub between levels, over the game world: the level number, the movement hint and the six
/// feature buttons, which pop in by the level number N (OverallLevel + 1). On N = 2, 3 and 4 a
/// one-time tutorial lifts the button that has just unlocked into an overlay above everything,
/// points a finger at it and locks the joystick until it is pressed.
class MainMenuScreen : public BaseMenuScreen {
public:
    Ref<LocalizedText> _levelText;
    Ref<GameObject> _moveTutor;
    Ref<GameObject> _moveTutorFinger;
    Ref<UIScale> _levelUIScale;

    Ref<GameObject> _skinShopTip;
    Ref<GameObject> _metaShowTip;
    Ref<Text> _comingSoonText;  ///< shows "META_TIP"
    Ref<Pulsation> _pulsationMetaButton;
    Ref<Pulsation> _pulsationPremiumStore;
    Ref<Pulsation> _pulsationInappStoreButton;
    Ref<UIScale> _skinShopButtonUIScale;
    Ref<UIScale> _upgradeButtonUIScale;
    Ref<UIScale> _iapShopButtonUIScale;
    Ref<UIScale> _premiumShopButtonUIScale;
    Ref<UIScale> _fortuneWheelButtonUIScale;
    Ref<UIScale> _metaButtonUIScale;
    Ref<Button> _skinShopBtn;
    Ref<Button> _metaBtn;
    Ref<Button> _upgradeBtn;
    Ref<Button> _premiumShopBtn;
    Ref<Button> _iapShopBtn;
    Ref<Button> _fortuneWheelBtn;
    Ref<GameObject> _upgradeTutorFinger;
    Ref<GameObject> _skinShopTutorFinger;
    Ref<GameObject> _metaTutorFinger;
    Ref<GameObject> _tutorialBtnCanvas;  ///< the overlay above the whole interface
    Ref<FloatingJoystick> _floatingJoystick;

    /// Builds the screen (hidden) under `parent`; its settings button and panel are added by
    /// the caller under the returned screen's object.
    static MainMenuScreen& Build(UiFactory& ui, Transform& parent);

    /// Reveals a slot's button and wires its click once (a second registration of a slot is
    /// refused and logged). From then on it shows by the level rules; an unregistered slot never
    /// shows and never starts its tutorial.
    bool RegisterButton(MainMenuButton slot, std::function<void()> onClick);
    bool IsRegistered(MainMenuButton slot) const { return _registered[Index(slot)]; }
    Button* ButtonOf(MainMenuButton slot) const;
    /// Whether the slot's button has popped in (it is drawn at a size that can be pressed).
    bool IsShown(MainMenuButton slot) const;

    /// The button sequence: which slots the rules show at level N with the two tutorial flags.
    static std::array<bool, kMainMenuButtonCount> ButtonsShown(int n, bool skinShopTutorDone,
                                                               bool metaTutorDone);

    void Construct(GameSaveManager* gameSaveManager, ShopService* shopService,
                   AudioSourceManager* audioSourceManager);
    void Inject(const Container& container) override;
    /// The base wake-up, the level-loaded handler and the "META_TIP" text.
    void Awake() override;
    /// Starts the finger's swing.
    void Start() override;
    void OnDestroy() override;
    void Open() override;

    /// Bound to the upgrade, skin shop and town buttons before their feature's click.
    void OpenUpgrade();
    void OpenStoreInTutorial();
    void OpenMetaInTutorial();

    /// True when some gem-shop skin is still locked and the gems cover its price (twice it when
    /// the PriceX2 switch is on). Nothing calls it.
    bool CheckPossibleBuyAnythingPremiumSkin();

    bool IsUpgradeTutorShowed() const;
    bool IsSkinShopTutorShowed() const;
    bool IsMetaTutorShowed() const;
    bool isAvailableShowShopTutorial() const;
    void SetIsSkinShopTutorShowed(bool value);
    void SetIsMetaTutorShowed(bool value);
    void SetIsAvailableShowShopTutorial(bool value);
    /// A button tutorial is running (its button is in the overlay).
    bool TutorialRunning() const;

    /// The level number as the player counts it (OverallLevel + 1).
    int CurrentLevel() const;

private:
    struct Tutorial {
        Ref<Button> MainMenuScreen::*button;
        Ref<GameObject> MainMenuScreen::*finger;
        Ref<GameObject> MainMenuScreen::*tip;  // nullptr: none
    };
    static const Tutorial kUpgradeTutorial, kSkinShopTutorial, kMetaTutorial;
    static constexpr int Index(MainMenuButton b) { return static_cast<int>(b); }

    void OnLevelLoaded();
    void ShowLevelNumber();
    void ShowComingSoonText();
    void ButtonSequence();
    void StartTutorial(const Tutorial& t);
    void EndTutorial(const Tutorial& t);
    void CatchUp(const Tutorial& t);
    void MoveIntoOverlay(Button& button, bool into);
    UIScale* ScaleOf(MainMenuButton slot) const;
    bool Flag(const IntPref& key) const;
    void SetFlag(const IntPref& key, bool value);
    static void SetShown(const Ref<GameObject>& go, bool shown);

    GameSaveManager* _gameSaveManager = nullptr;
    ShopService* _shopService = nullptr;
    AudioSourceManager* _audioSourceManager = nullptr;
    Prefs* _prefs = nullptr;
    std::array<bool, kMainMenuButtonCount> _registered{};
    std::array<Ref<GameObject>, kMainMenuButtonCount> _homes{};  // each slot's parent in the screen
    int _languageListener = 0;
};

}  // namespace zb
