#pragma once
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Sprite.h"
#include "src/save/ChestRewardData.h"

namespace zb {

class AudioSourceManager;
class Button;
class ChestMiniGameController;
class CurrencyAnimator;
class Image;
class RectTransform;
class Text;
class Transform;
class UIScale;
class UiFactory;

/// One chest of the room. A tap spends a key and opens it on what the controller decided: an
/// ordinary award (its picture and amount, the currency flying to the bar) or the best prize
/// (with its badge). Without a key the player is told and the chest stays shut.
class ChestItem : public Component {
public:
    AudioSourceManager* _audioSourceManager = nullptr;
    CurrencyAnimator* _currencyAnimator = nullptr;
    Ref<UIScale> _closedChestUIScale;  ///< shown at rest, shrinks away when opened
    Ref<UIScale> _openedChestUIScale;  ///< the open chest with its award, pops in
    Ref<UIScale> _bestPrizeUIScale;    ///< the best-prize badge, pops in
    Ref<Text> _awardTitle;
    Ref<Image> _awardIcon;
    Ref<RectTransform> _coinsSpawnPoint;  ///< where the award's currency starts its flight
    /// Set by the controller when it is created.
    Ref<zb::ChestMiniGameController> ChestMiniGameController;
    /// The chest's own button, taken at Awake.
    Ref<Button> _button;

    /// Builds a chest (its button, closed and opened looks, badge) of `size` centred on `pos` of
    /// `parent`, with this component on the button's object.
    static ChestItem& Build(UiFactory& ui, Transform& parent, Vec2 pos, float size);

    void Construct(AudioSourceManager* audioSourceManager, CurrencyAnimator* currencyAnimator);
    void Inject(const Container& container) override;
    /// Takes the button, hooks its click to OpenChest and subscribes Reset; starts closed.
    void Awake() override;

    /// The button's click: the chest sound, then, with a key, the controller decides and pays and
    /// the chest opens; without one, the tip "钥匙不足" and nothing else.
    void OpenChest();
    /// The open chest shows `award` and its currency flies to the bar (it is already paid).
    void ShowOrdinaryAward(const ChestRewardData& award);
    /// The open chest shows the controller's best prize, with the badge.
    void ShowBestAward();
    /// Closed again, animators at their defaults, button interactive (creation and bus Reset).
    void Reset();

    bool opened() const { return _opened; }

private:
    void ShowAward(const Sprite& icon, const std::string& title);
    void FlyCurrency(double amount, CurrencyType currencyType);

    bool _opened = false;
};

}  // namespace zb
