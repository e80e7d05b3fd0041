#pragma once
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/meta/shops/ShopSlotLook.h"
#include "src/meta/shops/SkinSlot.h"
#include "src/save/SkinType.h"

namespace zb {

class AudioSourceManager;
class Button;
class GameSaveManager;
class PremiumShopController;
class ShopService;
struct SkinData;
struct SkinDataSave;

/// A rare skin of the gem shop, sold for gems; looks and tries on like a skin shop slot.
class PremiumShopItem : public Component {
public:
    GameSaveManager* _gameSaveManager = nullptr;
    ShopService* _shopService = nullptr;
    AudioSourceManager* _audioSourceManager = nullptr;
    Ref<PremiumShopController> _shopController;
    ShopSlotLook look;
    Ref<Button> _button;
    Ref<Button> _priceButton;
    int32_t _id = 0;
    SkinType _skinType = SkinType::Weapon;

    void Inject(const Container& container) override;

    void SetItemData(const SkinData& skinData);
    void UpdateDate(const SkinDataSave& skinDataSave);
    void TryOnClick();
    void BuyClick();

    const SkinData* Skin() const;
    SkinDataSave* Saved() const;

private:
    /// This slot's skin, as both shops treat a slot.
    SkinSlot Slot() const;
};

}  // namespace zb
