#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zb {

class Button;
class GameObject;
class LevelCompleteRewards;
class LevelCompleteScreen;
class Prefs;
class ShopService;
class SkinProgressItem;
class Text;
class Transform;
class UIFade;
class UIScale;
class UiFactory;
struct SkinProgressSequence;

/// The first step of the level-complete screen: a bar toward the next reward skin, one step per
/// completed level. A full bar offers the skin for a rewarded video; either way the bar moves on
/// to the next skin of the sequence, skipping skins already owned, and once every skin has been
/// passed the step is skipped for good. It ends by opening the reward panel.
class SkinProgression : public Component {
public:
    static constexpr const char* PercentKey = "currentPercentValue";
    static constexpr const char* ItemKey = "CurrentSkinProgressItem";
    static constexpr const char* AllPassedKey = "IsAllSkinsPassed";
    static constexpr const char* SkinVideo = "skin";
    static constexpr float SkipButtonDelay = 2.5f;

    /// The screen it belongs to (it gives the save manager and the reward panel); set by the screen.
    Ref<zb::LevelCompleteScreen> LevelCompleteScreen;

    Ref<UIFade> _glowUIFade;
    Ref<UIScale> _itemsUIScale;
    Ref<UIScale> _percentsUIScale;
    Ref<UIScale> _getSkinRewardButtonUIScale;
    Ref<UIScale> _skipSkinButtonUIScale;
    Ref<Button> _getSkinButton;
    Ref<Button> _skipSkinButton;
    std::vector<Ref<SkinProgressItem>> _skinProgressItems;
    Ref<Text> _percents;
    int32_t _idToUnlock = 0;
    Ref<GameObject> _glow;  ///< turns slowly while shown

    /// Builds the step under `parent`: one item per skin of `sequence` (all inactive), the glow,
    /// the percentage and the two buttons, every animator at its hidden start.
    static SkinProgression& Build(UiFactory& ui, Transform& parent, const SkinProgressSequence& sequence);

    /// Fills each item's catalogue entry; a skin the catalogue lacks is reported with the sequence
    /// file and field and left out.
    void Construct(ShopService* shopService);
    void Inject(const Container& container) override;
    /// Gives every item its back reference and finds the preferences.
    void Awake() override;
    void Update() override;

    Text* Percents() const;
    /// Progress toward the current skin, 0 to 100, stored as a whole number.
    float CurrentPercentValue() const;
    void SetCurrentPercentValue(float value);
    int CurrentItemID() const;
    void SetCurrentItemID(int id);
    bool IsAllSkinsPassed() const;
    void SetIsAllSkinsPassed(bool passed);
    /// The item being filled, or nullptr.
    SkinProgressItem* CurrentItem() const;

    /// Entry point from the screen's open sequence.
    void CheckStateAndShowUI();
    /// Called by an item when its fill ends: the offer when full, else the reward panel.
    void CheckPercentsAndActivateUI();
    void ChoseNextSkin();
    void ShowItemProgress();
    void ShowButtons();
    void HideSkinProgression();
    void GetFreeSkinRewardButtonCall();
    void LoseSkinButtonCall();
    /// The screen opened: buttons off, animators at their start, the stored progress as text.
    void Reset();

private:
    Routine ShowItemSequence();
    Routine ButtonsSequence();
    void GrantSkin(uint32_t offer);
    void SettleOffer();
    void OpenRewards();
    zb::LevelCompleteRewards* Rewards() const;

    Prefs* _prefs = nullptr;
    std::unique_ptr<Prefs> _ownPrefs;  // when the world has no preference store
    std::string _sequenceSource;
    std::vector<size_t> _sequenceFields;  // each item's index in the sequence file
    uint32_t _offer = 0;                  // bumped per offer and per opening
    bool _offerOpen = false;
    bool _offerGranted = false;
};

}  // namespace zb
