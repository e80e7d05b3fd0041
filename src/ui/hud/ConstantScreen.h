#pragma once
#include "engine/math/Vec3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "src/ui/BaseMenuScreen.h"

namespace zb {

class Container;
class GameObject;
class GameSaveManager;
class Text;
class Transform;
class UIFade;
class UiFactory;

/// The currency bar: coin and gem balances and a counter of up to three chest keys, open beside
/// every other screen once the first level has loaded. Its counter icons are where flying
/// currency lands, and they pulse when it does.
class ConstantScreen : public BaseMenuScreen {
public:
    /// Time the key slots take to grow in (scaled seconds).
    static constexpr float AddKeyDuration = 0.5f;

    GameSaveManager* _gameSaveManager = nullptr;

    // Layout data (filled by Create before the screen wakes).
    Ref<GameObject> _coinIcon;  ///< landing point of flying coins
    Ref<Text> _coinsAmountText;
    float _coinIconCollectScale = 1.2f;
    Ref<GameObject> _gemIcon;  ///< landing point of flying gems
    Ref<Text> _gemsAmountText;
    float _gemIconCollectScale = 1.2f;
    Ref<UIFade> _keyCounterUIFade;  ///< over the key counter group
    Ref<GameObject> _keyIcon;       ///< landing point of flying keys
    Ref<GameObject> _keyIcon_1, _keyIcon_2, _keyIcon_3;
    float _keyIconCollectScale = 1.2f;
    float _collectAnimationDuration = 0.1f;  ///< one whole pulse, scaled seconds

    /// Builds the bar (hidden; widgets, open and close lists, this screen) under `parent`, the
    /// switchboard's object, above the menus. Call it while the interface is instantiated, so
    /// the screen is injected before it wakes.
    static ConstantScreen& Build(UiFactory& ui, Transform& parent);

    void Construct(GameSaveManager& gameSaveManager);
    void Inject(const Container& container) override;
    /// The base wake-up, the init scales, then LevelLoaded → key counter in, LevelStart → key
    /// counter out, LevelLoaded → ResetKeyIcons, UpdateCurrency → SetCurrencyText.
    void Awake() override;
    /// The base Open(), then fresh balances.
    void Open() override;

    /// Both balances from the save, then the key slots.
    void SetCurrencyText();
    /// Key slots 1..n at scale 1 and the rest at 0, at once, for a stored count n of 0 to 3;
    /// any other count leaves them as they are.
    void ResetKeyIcons();
    void PlayCoinCollectEffect();
    void PlayGemCollectEffect();
    void PlayKeyCollectEffect();
    /// Key counter in, the new key grows in 0.5 s later, counter out 2.5 s after that. Start it
    /// on RoutineRunner::instance just before the key is stored.
    Routine PlayCollectKeyAnim();
    /// Grows key slots 1..n to scale 1 for a stored count n of 1 to 3.
    void PlayAddKeyAnimate();

    GameObject* CoinIcon() const { return _coinIcon.get(); }
    GameObject* GemIcon() const { return _gemIcon.get(); }
    GameObject* KeyIcon() const { return _keyIcon.get(); }
    float halfCollectAnimationDuration() const { return _collectAnimationDuration * 0.5f; }

private:
    void Pulse(const Ref<GameObject>& icon, Vec3 initScale, float collectScale, TweenHandle& pulse);
    Ref<GameObject>* KeySlot(int slot);

    Vec3 _coinIconInitScale{1, 1, 1};
    Vec3 _gemIconInitScale{1, 1, 1};
    Vec3 _keyIconInitScale{1, 1, 1};
    TweenHandle _coinPulse, _gemPulse, _keyPulse;
    TweenHandle _keySlotTweens[3];
};

}  // namespace zb
