#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zb {

class GameSaveManager;
class Prefs;
class Text;

/// The shops' free-currency offer: a video pays coins (or gems), and the next video pays more,
/// by the ShopReward rule (0 doubles, 1 adds the base, 2 doubles for the first few videos, 3 adds
/// the base times the videos watched). The amount never grows past `MaxBaseMultiple` times its
/// base, and a stored amount that is not a sane number reads as the base.
class ShopReward : public Component {
public:
    static constexpr const char* CoinsVideo = "shop_mfzs";
    static constexpr const char* GemsVideo = "home_mfzs";
    static constexpr float MaxBaseMultiple = 100;

    GameSaveManager* _gameSaveManager = nullptr;
    Ref<Text> _coinsRewardButtonText;  ///< absent: no coin offer
    Ref<Text> _gemsRewardButtonText;   ///< absent: no gem offer
    float _coinCountPerRewarded = 0;
    float _gemCountPerRewarded = 0;
    float _coinCountPerRewardedBaseValue = 500;
    float _gemCountPerRewardedBaseValue = 50;
    Ref<GameObject> adBtn;

    void Construct(GameSaveManager* gameSaveManager);
    void Inject(const Container& container) override;
    void Awake() override;

    void SetCoinCountPerRewarded();
    void GetFreeCoinsRewardCall();
    void GetFreeGemsRewardCall();
    void GetFreeCoins();
    void GetFreeGems();
    void UpdateCoinCountPerRewarded();
    void UpdateGemCountPerRewarded();

    /// The next amount after a video: `amount` grown by `mode` for the `views`-th video, kept
    /// within base .. base × MaxBaseMultiple (`doublingViews`: how many videos mode 2 doubles).
    static float Grow(float amount, float base, int mode, int views, int doublingViews);
    /// A stored amount, or the base when it is 0, negative, not finite or past the cap.
    static float Stored(float stored, float base);

private:
    Prefs* prefs() const;
    void ShowTexts();
};

}  // namespace zb
