#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "src/save/SkinCatalogue.h"
#include "src/save/SkinData.h"
#include "src/save/SkinType.h"

namespace zb {

/// The skin catalogue service (project scope). Lookups by type and id; no collaborators.
class ShopService : public Component {
public:
    ShopService() = default;
    explicit ShopService(SkinCatalogue catalogue);

    std::vector<SkinData> WeaponData, BodyFormData, HatData, MaterialData;
    std::vector<SkinData> BaseWeaponData, BaseBodyFormData, BaseHatData, BaseMaterialData;
    std::vector<SkinData> PremiumSkinData;
    /// The fortune wheel's materials (ids after the shop materials), for looks and titles.
    std::vector<SkinData> WheelMaterialData;

    /// The catalogue list of a type; nullptr for a type outside the four.
    const std::vector<SkinData>* GetDataByType(SkinType skinType) const;
    /// The first skin of that type with `ID` == id; nullptr if none.
    const SkinData* GetDataByTypeAndID(SkinType skinType, int id) const;
    const std::vector<SkinData>* GetBaseDataByType(SkinType skinType) const;
    const SkinData* GetBaseDataByTypeAndID(SkinType skinType, int id) const;
};

}  // namespace zb
