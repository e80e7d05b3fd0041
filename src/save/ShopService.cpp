/*
 * Takes over the lists of a skin catalogue and answers lookups in them by skin type and id. Each
 * lookup by id first picks the list for the type, then scans it from the front. The pointers
 * returned point into this object's own public vectors, so replacing or resizing a list can leave
 * them dangling.
 */
#include "src/save/ShopService.h"

#include "engine/log/Log.h"

namespace zb {
namespace {
// Compares the ID field rather than indexing, since the shop page lists are in display order and
// an id need not match its position there. A null list is accepted and finds nothing, which lets
// callers log an unknown type and still pass it on.
const SkinData* FindById(const std::vector<SkinData>* list, int id) {
    if (!list) return nullptr;
    for (const SkinData& s : *list)
        if (s.ID == id) return &s;
    return nullptr;
}
}  // namespace

ShopService::ShopService(SkinCatalogue c)
    : WeaponData(std::move(c.WeaponData)),
      BodyFormData(std::move(c.BodyFormData)),
      HatData(std::move(c.HatData)),
      MaterialData(std::move(c.MaterialData)),
      BaseWeaponData(std::move(c.BaseWeaponData)),
      BaseBodyFormData(std::move(c.BaseBodyFormData)),
      BaseHatData(std::move(c.BaseHatData)),
      BaseMaterialData(std::move(c.BaseMaterialData)),
      PremiumSkinData(std::move(c.PremiumSkinData)),
      WheelMaterialData(std::move(c.WheelMaterialData)) {}

// A number outside the enumeration, such as 7 cast to SkinType, matches no case and reaches the
// nullptr at the end.
const std::vector<SkinData>* ShopService::GetDataByType(SkinType skinType) const {
    switch (skinType) {
        case SkinType::Weapon:
            return &WeaponData;
        case SkinType::BodyForm:
            return &BodyFormData;
        case SkinType::Hat:
            return &HatData;
        case SkinType::Material:
            return &MaterialData;
    }
    return nullptr;
}

// Only the four main lists are searched. If MaterialData holds ids 0 to 9, asking for Material
// with id 10 gives nullptr even when WheelMaterialData has that skin. An unknown type is logged,
// but an id that is not found is not, so callers must check for null.
const SkinData* ShopService::GetDataByTypeAndID(SkinType skinType, int id) const {
    const std::vector<SkinData>* list = GetDataByType(skinType);
    if (!list)
        Log::Error("ShopService.GetDataByTypeAndID: unknown skin type " + std::to_string(int(skinType)));
    return FindById(list, id);
}

const std::vector<SkinData>* ShopService::GetBaseDataByType(SkinType skinType) const {
    switch (skinType) {
        case SkinType::Weapon:
            return &BaseWeaponData;
        case SkinType::BodyForm:
            return &BaseBodyFormData;
        case SkinType::Hat:
            return &BaseHatData;
        case SkinType::Material:
            return &BaseMaterialData;
    }
    return nullptr;
}

const SkinData* ShopService::GetBaseDataByTypeAndID(SkinType skinType, int id) const {
    const std::vector<SkinData>* list = GetBaseDataByType(skinType);
    if (!list)
        Log::Error("ShopService.GetBaseDataByTypeAndID: unknown skin type " + std::to_string(int(skinType)));
    return FindById(list, id);
}

}  // namespace zb
