#pragma once
#include <vector>

#include "src/save/SkinData.h"

namespace zb {

/// The skin catalogue as authored in data/catalogues/skins.json.
struct SkinCatalogue {
    /// Per type, in id order (ids 0..n-1). MaterialData holds the shop materials only.
    std::vector<SkinData> WeaponData, BodyFormData, HatData, MaterialData;
    /// The skin shop's pages, per type in display order.
    std::vector<SkinData> BaseWeaponData, BaseBodyFormData, BaseHatData, BaseMaterialData;
    /// Sold for gems in the premium shop, in display order.
    std::vector<SkinData> PremiumSkinData;
    /// Materials won only on the fortune wheel; their ids follow MaterialData's.
    std::vector<SkinData> WheelMaterialData;
};

}  // namespace zb
