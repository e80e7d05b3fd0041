#pragma once
#include "engine/scene/Ref.h"
#include "src/ui/BaseMenuScreen.h"

namespace zb {

class Button;
class GameSaveManager;
class PickerWheel;
class PlayerSkinController;
class Transform;
class UIScale;
class UiFactory;

/// The colour wheel: the hero's material is whatever colour it lands on, owned at once. The
/// first spin is free; every later one costs a video.
class FortuneWheel : public BaseMenuScreen {
public:
    static constexpr const char* SpinVideo = "gift_mfzs";

    /// The wheel's colours: material skin ids.
    enum class PlayerColor { Blue = 0, Yellow = 16, Pink = 17, RedRevenge = 18, Demon = 19, Cyberpunk = 20 };

    GameSaveManager* _gameSaveManager = nullptr;
    Ref<PlayerSkinController> _playerSkinController;
    Ref<Button> _spinButton;
    Ref<PickerWheel> _pickerWheel;
    Ref<UIScale> _adIcon;
    Ref<Button> _closeButton;
    bool _isFirstSpin = true;

    static FortuneWheel& Build(UiFactory& ui, Transform& parent);

    void Construct(GameSaveManager* gameSaveManager);
    void Inject(const Container& container) override;
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    /// The spin button.
    void OnSpinPressed();
    void SpinWheel();
    void SwitchPlayerColorRewardCall();
    void SwitchPlayerColorRewardComplete();

private:
    void FindPlayer();
    void Won(int materialId);
    bool _bound = false;
};

}  // namespace zb
