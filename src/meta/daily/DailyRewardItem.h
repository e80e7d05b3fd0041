#pragma once
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zb {

class GameObject;
class Image;
class Localization;
class RectTransform;
class ShopService;
class Text;
class Transform;
class UIFade;
class UIScale;
class UiFactory;
struct CurrencyRewardData;
struct RewardData;
struct SkinRewardData;

/// One day's tile of the daily reward popup: a currency amount or a mystery skin, the day title,
/// the current-day look and the "taken" mark.
class DailyRewardItem : public Component {
public:
    static constexpr float IconSide = 150;

    ShopService* _shopService = nullptr;
    Ref<Image> _iconBaseReward;
    Ref<Image> _iconSpecialReward;
    Ref<UIScale> _iconQuestionMarkUIScale;
    Ref<UIScale> _iconSpecialRewardUIScale;
    Ref<Text> _baseRewardTitle;
    Ref<Text> _specialRewardTitle;
    Ref<Text> _dayTitle1;
    Ref<Text> _dayTitle2;
    int32_t DayNumber = 0;
    /// The localisation term of the offered skin kind ("Weapon" ...); empty for none.
    std::string TypeTitle;
    /// Restarted when the skin is revealed (a burst behind it).
    Ref<UIScale> _anim1;
    Ref<UIFade> _anim2;
    Ref<RectTransform> _iconSize;
    Ref<GameObject> _iconTransform;  ///< the icon's object, whose position the coins fly from
    /// The current-day highlight.
    Ref<UIScale> _currentAwardAnimation;
    Ref<GameObject> _baseHeader, _specialHeader, _baseCurrentDayHeader, _SpecialCurrentDayHeader;
    Ref<GameObject> _glow;
    Ref<GameObject> _baseReward, _specialReward;
    Ref<UIFade> _takenUIFade;
    Ref<UIScale> _takenUIScale;

    /// A tile (its widgets and animators) under `parent`, `size` canvas units.
    static DailyRewardItem& Build(UiFactory& ui, Transform& parent, float x, float y, float width, float height);

    void Construct(ShopService* shopService);
    void Inject(const Container& container) override;
    void Awake() override;
    /// Redraws the day and kind titles when the language changes.
    void Start() override;
    void OnDestroy() override;

    zb::Transform* IconTransform() const;

    /// Shows a currency amount, or a skin behind a mystery mark; anything else changes nothing.
    void SetData(const RewardData* data);
    /// The taken mark, at once.
    void ClaimPrize();
    /// The reveal: the skin pops out of the mystery mark, the taken mark follows 1.3 s later.
    void ClaimPrize(bool isCurrentSpecialReward);
    /// Back to the plain look: no highlight, no taken mark.
    void Reset();
    void SetCurrentDayPrize();
    void RefreshTitles();

    /// Whether the taken mark is shown or showing.
    bool taken() const;
    bool showsSkin() const;

private:
    void ShowCurrency(const CurrencyRewardData& data);
    void ShowSkin(const SkinRewardData& data);
    Routine RevealRoutine();

    Localization* _localization = nullptr;
    int _languageListener = 0;
    bool _taken = false;
};

}  // namespace zb
