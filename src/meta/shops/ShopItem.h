#pragma once
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/meta/shops/ShopSlotLook.h"
#include "src/meta/shops/SkinSlot.h"

namespace zb {

class AudioSourceManager;
class Button;
class GameSaveManager;
class ShopController;
class ShopService;
struct SkinData;
struct SkinDataSave;

/// One slot of the skin shop's page: the picture tries the skin on (or equips an owned one),
/// the price button buys it with coins and equips it.
class ShopItem : public Component {
public:
    GameSaveManager* _gameSaveManager = nullptr;
    ShopService* _shopService = nullptr;
    AudioSourceManager* _audioSourceManager = nullptr;
    Ref<ShopController> _shopController;
    ShopSlotLook look;
    Ref<Button> _button;       ///< the picture (try on)
    Ref<Button> _priceButton;  ///< the price (buy)
    Ref<GameObject> _highlight;
    int32_t SkinID = 0;

    void Construct(GameSaveManager* gameSaveManager, ShopService* shopService,
                   AudioSourceManager* audioSourceManager);
    void Inject(const Container& container) override;

    void SetItemData(const SkinData& skinData);
    void UpdateDate(const SkinDataSave& skinDataSave);
    void TryOnClick();
    void BuyClick();
    void ActivateTutorialUI();
    void DeactivateTutorialUI();
    bool TutorialShown() const;

    /// The slot's skin as the catalogue has it (nullptr when the id is unknown).
    const SkinData* Skin() const;
    /// The slot's saved state (nullptr when the save has no entry).
    SkinDataSave* Saved() const;

private:
    /// This slot's skin, as both shops treat a slot.
    SkinSlot Slot() const;
};

}  // namespace zb
