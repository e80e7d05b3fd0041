#pragma once
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zb {

class Button;
class GameSaveManager;
class Prefs;
class Text;
struct SkinSet;

/// A skin set of the gem shop, unlocked by watching videos. It unlocks once, on the video that
/// completes it (the count reaching the goal or past it); later refreshes only show it owned.
/// Pressing an owned set puts it on again.
class PremiumShopSetRewardButton : public Component {
public:
    static constexpr const char* SetVideo = "skin_mfzs";

    GameSaveManager* _gameSaveManager = nullptr;
    const SkinSet* set = nullptr;  ///< the set's key, goal and skins
    Ref<Text> _title;
    Ref<GameObject> _adObject1, _adObject2;
    Ref<GameObject> _use;
    Ref<Button> btnAd;

    void Inject(const Container& container) override;
    void Start() override;

    int CurrentCountView() const;
    int CountViewToUnlock() const;
    std::string Key() const;

    void UpdateUI();
    void GetSetPack();
    void UnlockSetPack();
    void IncreaseCountViewRewardCall();
    void IncreaseCountViewRewardComplete();

private:
    Prefs* prefs() const;
};

}  // namespace zb
