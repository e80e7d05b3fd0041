#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "src/gameplay/player/skins/BodyFormData.h"
#include "src/gameplay/player/skins/HatData.h"
#include "src/gameplay/player/skins/MaterialData.h"
#include "src/gameplay/player/skins/WeaponData.h"

namespace zb {

class GameSaveManager;
class ShopService;

/// Dresses the hero in the skins kept in the save data: shows the models of the worn weapon,
/// body form and hat (the hero carries every model, switched off) and paints every body form
/// with the worn material. Re-applies a choice when the save manager or the shop announces it,
/// which is also how the shop's try-on shows.
class PlayerSkinController : public Component {
public:
    void Construct(GameSaveManager* gameSaveManager, ShopService* shopService);
    void Inject(const Container& container) override;

    // Level data: every model of the hero, by skin id.
    std::vector<MaterialData> _materialDatas;
    std::vector<BodyFormData> _bodyFormDatas;
    std::vector<WeaponData> _weaponDatas;
    std::vector<HatData> _hatDatas;

    void UpdateWeaponSkin();
    void UpdateBodyForm();
    /// A hat shows only while its saved state is Use (a selected but not worn hat stays off).
    void UpdateHat();
    void UpdatePlayerMaterial();
    /// The killing effect of the worn weapon; nullptr when it has none.
    GameObject* GetWeaponEffect() const;

    /// Subscribes to the four skin update events.
    void Awake() override;
    /// Applies weapon, body form, hat and material, in that order.
    void Start() override;

private:
    GameSaveManager* _gameSaveManager = nullptr;
    ShopService* _shopService = nullptr;
};

}  // namespace zb
