#pragma once
#include "src/save/CurrencyType.h"
#include "src/save/SkinState.h"
#include "src/save/SkinType.h"

namespace zb {

class AudioSourceManager;
class GameSaveManager;
class ShopService;
class World;
struct ShopData;
struct ShopSlotLook;
struct SkinData;
struct SkinDataSave;

/// What a skin slot does alike in both shops, for the skin it holds: the skin shop sells for
/// coins, the gem shop for gems. A slot component makes one for its skin when it acts.
struct SkinSlot {
    GameSaveManager* save = nullptr;
    const ShopService* shop = nullptr;
    AudioSourceManager* audio = nullptr;
    CurrencyType currency = CurrencyType::Soft;
    SkinType type = SkinType::Weapon;
    int id = 0;

    /// The skin as the catalogue has it (nullptr when the id is unknown).
    const SkinData* Skin() const;
    /// Its saved state (nullptr when the save has no entry).
    SkinDataSave* Saved() const;
    /// The slot's look for the saved state: the price coloured by whether the balance covers it.
    void Show(World& world, const ShopData& shopData, const ShopSlotLook& look, SkinState state) const;
    /// The picture: a locked skin is tried on, an owned one equipped, with the button haptic.
    /// False (nothing done) when the skin has no saved entry.
    bool TryOn() const;
    /// The price button: buys a locked skin and equips it, with the purchase haptic and sound.
    /// True only when it bought; an owned skin gives the button haptic, a short balance the
    /// not-enough-money sound.
    bool Buy() const;
};

}  // namespace zb
