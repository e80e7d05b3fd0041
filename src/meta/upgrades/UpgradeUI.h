#pragma once
#include <string>

#include "engine/scene/Ref.h"
#include "src/save/DataType.h"
#include "src/ui/BaseMenuScreen.h"

namespace zb {

class Button;
class GameSaveManager;
class GameStateManager;
class PlayerController;
class ShopService;
class Text;
class UIFacade;
class UiFactory;
struct UpgradeData;

/// The upgrades popup over the main menu: health, attack and speed levels bought for coins (the
/// next row's `coinNum` of each table) or for a rewarded video, and the speed percentage. The
/// levels are the hero's preferences; attack and speed apply when the next level starts, health at
/// once. The first close raises every level still at 1 to 2 for free.
class UpgradeUI : public BaseMenuScreen {
public:
    static constexpr const char* Video = "upgrade_dj_mfzs";
    static constexpr const char* NotEnoughCoins = "金币不足";
    static constexpr const char* LevelFormat = "等级 {0}";  ///< also its localisation term
    static constexpr int SpeedRateStep = 10, SpeedRateMin = 10, SpeedRateMax = 100;

    Ref<Text> hpLv, attackLv, speedLv;
    Ref<Text> hpCoinRv, attackCoinRv, speedCoinRv;
    Ref<Text> hpCoin, attackCoin, speedCoin;
    Ref<Text> speedRateTxt;
    Ref<Button> hpBtnRv, attackBtnRv, speedBtnRv;
    Ref<Button> hpBtn, attackBtn, speedBtn;
    Ref<Button> speedUpBtn, speedDownBtn;
    Ref<Button> closeBtn;
    Ref<GameObject> hpMax, attackMax, speedMax;
    Ref<GameObject> hpTor, attackTor, speedTor;
    Ref<GameObject> hpMF, hpFF, attackMF, attckFF, speedMF, speedFF;
    Ref<PlayerController> controller;

    /// Builds the popup (hidden) under `parent`, its buttons wired once for good.
    static UpgradeUI& Build(UiFactory& ui, Transform& parent);

    void Construct(GameSaveManager* gameSaveManager, ShopService* shopService, UIFacade* uIFacade);
    void Inject(const Container& container) override;
    /// The development hook (debug builds, main menu only): the space key opens the screen.
    void Update() override;

    void Open() override;
    using BaseMenuScreen::Close;
    void Close() override;

    void UpdateInfo();
    void BuyCoin(DataType dataType);
    void BuyAd(DataType dataType);
    void OnUp();
    void OnDown();

    /// What the next level of `dataType` costs, and whether it is at its maximum; nothing
    /// without a hero in the scene.
    int Cost(DataType dataType);
    bool AtMaximum(DataType dataType);
    int Level(DataType dataType);

private:
    struct Row;
    Row RowOf(DataType dataType);
    PlayerController* FindController();
    UIFacade* Facade();
    void RaiseLevel(DataType dataType);
    std::string Translate(const std::string& term) const;
    bool TutorShowed() const;

    GameSaveManager* _gameSaveManager = nullptr;
    ShopService* _shopService = nullptr;
    UIFacade* _uIFacade = nullptr;
    GameStateManager* _gameStateManager = nullptr;  // the development hook's guard
};

}  // namespace zb
